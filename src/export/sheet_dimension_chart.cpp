/*
 * Lays out and strokes a small chart inside a given box: margins are set aside first, and a Plot
 * then maps chart values to page points for the ticks, lines and marks. Dash and line width are
 * state of the shared cairo context, so they are set before each line and put back to solid
 * afterwards.
 */
#include "export/sheet_dimension_chart.h"

#include <cmath>
#include <string>
#include <vector>

namespace fractales {
namespace {

// Points (1/72 inch).
constexpr double kLabelSize = 6.5;
constexpr double kRuleWidth = 0.5;
constexpr double kFitWidth = 1.2;
constexpr double kSimilarityWidth = 0.6;
// Three points drawn, two left blank.
constexpr double kDashes[] = {3, 2};
constexpr double kMark = 3;  // the side of a count's square
constexpr double kLegendSample = 14, kRowHeight = 9;

// Maps chart values linearly into `box`. Both ranges must be wider than zero, since each mapping
// divides by one; DrawDimensionChart checks this first.
struct Plot {
  Box box;
  ChartPoint low, high;

  double X(double x) const { return box.x + box.width * (x - low.x) / (high.x - low.x); }
  // Page y grows downward, so the value is taken from the bottom edge: in a box at 10 of height
  // 100, the value 1 of a range 0 to 4 lands at 85.
  double Y(double y) const { return box.y + box.height - box.height * (y - low.y) / (high.y - low.y); }
};

// Strokes with the dash and width already set; a line that does not exist draws nothing.
void StrokeLine(cairo_t* cr, const Plot& plot, const std::optional<ChartSegment>& segment) {
  if (!segment) return;
  cairo_move_to(cr, plot.X(segment->from.x), plot.Y(segment->from.y));
  cairo_line_to(cr, plot.X(segment->to.x), plot.Y(segment->to.y));
  cairo_stroke(cr);
}

// Whole-number ticks from `low` to `high`, a step of 1, 2, 5... that gives
// at most five of them.
std::vector<int> TicksOf(double low, double high) {
  int step = 1;
  for (const int candidate : {1, 2, 5, 10, 20, 50}) {
    step = candidate;
    // For 1.3 to 7.9, step 1 is too fine (6.6) and step 2 fits (3.3), giving ticks 2, 4 and 6.
    // Ranges too wide for every candidate keep 50.
    if ((high - low) / candidate <= 5) break;
  }
  std::vector<int> ticks;
  for (double tick = std::ceil(low / step) * step; tick <= high; tick += step) ticks.push_back(static_cast<int>(tick));
  return ticks;
}

// `dashes` points to two lengths, or is null for a solid sample.
void LegendRow(cairo_t* cr, const std::string& label, double x, double y, const double* dashes, double width) {
  cairo_set_dash(cr, dashes, dashes ? 2 : 0, 0);
  cairo_set_line_width(cr, width);
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x + kLegendSample, y);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  // Text is placed by its baseline, so it is lowered by about a third of its size to sit level
  // with the sample.
  ShowText(cr, label, x + kLegendSample + 3, y + kLabelSize * 0.35, Align::kLeft);
}

}  // namespace

void DrawDimensionChart(cairo_t* cr, const DimensionChart& chart, const Box& box) {
  // Written as negated comparisons so that a NaN limit also leaves the chart undrawn.
  if (!(chart.high.x > chart.low.x) || !(chart.high.y > chart.low.y)) return;
  // Under the plot: its x ticks, the x axis's name, then a legend row for
  // each line; the y axis's name over its top left corner.
  const int legendRows = chart.similarity ? 2 : 1;
  constexpr double kLeft = 16, kRight = 4, kTop = kRowHeight + 2;
  // 29 points with one legend row, 38 with two.
  const double bottom = kRowHeight * (2 + legendRows) + 2;
  const Plot plot{Box{box.x + kLeft, box.y + kTop, box.width - kLeft - kRight, box.height - kTop - bottom}, chart.low,
                  chart.high};
  // A box too small for a readable plot is left empty, before anything is drawn.
  if (plot.box.height < 16 || plot.box.width < 16) return;
  SetFont(cr, kLabelSize);
  cairo_set_line_width(cr, kRuleWidth);
  ShowText(cr, chart.yLabel, plot.box.x, plot.box.y - 3, Align::kLeft);
  StrokeBox(cr, plot.box, kRuleWidth);
  const double axis = plot.box.y + plot.box.height;
  for (const int tick : TicksOf(chart.low.x, chart.high.x)) {
    const double x = plot.X(tick);
    cairo_move_to(cr, x, axis);
    cairo_line_to(cr, x, axis - 2.5);
    cairo_stroke(cr);
    ShowText(cr, std::to_string(tick), x, axis + kRowHeight - 1, Align::kCentre);
  }
  for (const int tick : TicksOf(chart.low.y, chart.high.y)) {
    const double y = plot.Y(tick);
    cairo_move_to(cr, plot.box.x, y);
    cairo_line_to(cr, plot.box.x + 2.5, y);
    cairo_stroke(cr);
    ShowText(cr, std::to_string(tick), plot.box.x - 2, y + kLabelSize * 0.35, Align::kRight);
  }
  ShowText(cr, chart.xLabel, plot.box.x + plot.box.width / 2, axis + kRowHeight * 2 - 1, Align::kCentre);
  // The similarity line goes first, so the fitted line and then the counts lie on top of it.
  cairo_set_dash(cr, kDashes, 2, 0);
  cairo_set_line_width(cr, kSimilarityWidth);
  StrokeLine(cr, plot, SimilarityLineOf(chart));
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_set_line_width(cr, kFitWidth);
  StrokeLine(cr, plot, FittedLineOf(chart));
  for (const ChartPoint& point : chart.points) {
    cairo_rectangle(cr, plot.X(point.x) - kMark / 2, plot.Y(point.y) - kMark / 2, kMark, kMark);
    cairo_fill(cr);
  }
  const double legend = axis + kRowHeight * 3 - 2;
  LegendRow(cr, chart.fitLabel, box.x + 2, legend, nullptr, kFitWidth);
  if (chart.similarity) LegendRow(cr, chart.similarityLabel, box.x + 2, legend + kRowHeight, kDashes, kSimilarityWidth);
  cairo_set_line_width(cr, kRuleWidth);
}

}  // namespace fractales
