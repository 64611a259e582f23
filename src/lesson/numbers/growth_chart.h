#pragma once
// A small chart of a figure's growth over the orders of its table: the
// perimeter on a logarithmic scale beside the area on a plain one, each exact
// (a solid line) and drawn (dashed, a square at every order, so that it shows
// where it lies on the exact line), the area's limit as a dotted line. One
// legend names the three lines for both panels; the axes end at round
// numbers. The worksheet draws it with cairo; the page gets it as SVG.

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
  std::string lowLabel, highLabel;  // the round values at the bottom and the top
};

struct GrowthChart {
  int firstOrder = 0, lastOrder = 0;
  ChartPanel perimeter, area;
  std::string exactLabel, drawnLabel;
  std::string limitLabel;  // "" where no panel has a limit line
};

// The chart of orders `firstOrder` to `lastOrder` of the figure.
GrowthChart GrowthChartOf(const FigureNumbers& figure, Language language, int firstOrder, int lastOrder);

// The chart as an SVG element of the given size in CSS pixels, its
// accessible name the panels' titles; `id` its element id.
std::string GrowthChartSvg(const GrowthChart& chart, int width, int height, const std::string& id);

}  // namespace fractales
