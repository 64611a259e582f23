#pragma once
// The coastline's ruler (Richardson's dividers): a walk measured with
// dividers opened to r, each step from where the last one landed to the
// first point further along the walk at distance r. The steps times r give
// the length L(r); as r shrinks, L grows as r^(1 - D).

#include <optional>
#include <vector>

#include "lesson/measurement/box_count.h"

namespace fractales {

// The steps of length r along the walk, the last, shorter one as its share
// of r (a closed walk ends where it started, so its last step is whole or
// nearly so).
double DividerSteps(const std::vector<WalkPoint>& walk, double r);

struct RulerCounts {
  std::vector<double> lengths;  // the dividers' openings, longest first
  std::vector<double> steps;
  std::optional<double> dimension;  // 1 - the slope of log L against log r
};

RulerCounts MeasureWithRuler(const std::vector<WalkPoint>& walk, const std::vector<double>& lengths);

}  // namespace fractales
