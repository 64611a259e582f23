#pragma once
// A small chart of a figure's growth, order by order: the perimeter on a
// logarithmic scale beside the area on a plain one, each exact (a solid
// line) and drawn (dashed, with square marks), the area's limit as a dotted
// line. At a glance: the perimeter grows without bound, the area levels off.
// The worksheet draws it with cairo; the page gets it as SVG.

#include <optional>
#include <string>
#include <vector>

#include "lesson/numbers/figure_numbers.h"
#include "program/language.h"

namespace fractales {

struct ChartPanel {
  std::string title;
  // Heights from 0 (the panel's bottom) to 1 (its top), one per order.
  std::vector<double> exact, drawn;
  std::optional<double> limit;
  std::string lowLabel, highLabel;  // the values at the bottom and the top
};

struct GrowthChart {
  int firstOrder = 0, lastOrder = 0;
  ChartPanel perimeter, area;
  std::string exactLabel, drawnLabel;
};

GrowthChart GrowthChartOf(const FigureNumbers& figure, Language language);

// The chart as an SVG element of the given size in CSS pixels, its
// accessible name the panels' titles; `id` its element id.
std::string GrowthChartSvg(const GrowthChart& chart, int width, int height, const std::string& id);

}  // namespace fractales
