#include "export/sheet_dimension_chart.h"

#include <algorithm>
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
constexpr double kDashes[] = {3, 2};
constexpr double kMark = 3;  // the side of a count's square
constexpr double kLegendSample = 14, kRowHeight = 9;

struct Plot {
  Box box;
  ChartPoint low, high;

  double X(double x) const { return box.x + box.width * (x - low.x) / (high.x - low.x); }
  double Y(double y) const { return box.y + box.height - box.height * (y - low.y) / (high.y - low.y); }
};

// The line y = slope x + intercept across the plot, cut where it leaves it.
void LineAcross(cairo_t* cr, const Plot& plot, double slope, double intercept) {
  double x0 = plot.low.x, x1 = plot.high.x;
  if (slope != 0) {
    const double atLow = (plot.low.y - intercept) / slope, atHigh = (plot.high.y - intercept) / slope;
    x0 = std::max(x0, std::min(atLow, atHigh));
    x1 = std::min(x1, std::max(atLow, atHigh));
  }
  if (!(x1 > x0)) return;
  cairo_move_to(cr, plot.X(x0), plot.Y(slope * x0 + intercept));
  cairo_line_to(cr, plot.X(x1), plot.Y(slope * x1 + intercept));
  cairo_stroke(cr);
}

// Whole-number ticks from `low` to `high`, a step of 1, 2, 5... that gives
// at most five of them.
std::vector<int> TicksOf(double low, double high) {
  int step = 1;
  for (const int candidate : {1, 2, 5, 10, 20, 50}) {
    step = candidate;
    if ((high - low) / candidate <= 5) break;
  }
  std::vector<int> ticks;
  for (double tick = std::ceil(low / step) * step; tick <= high; tick += step) ticks.push_back(static_cast<int>(tick));
  return ticks;
}

void LegendRow(cairo_t* cr, const std::string& label, double x, double y, const double* dashes, double width) {
  cairo_set_dash(cr, dashes, dashes ? 2 : 0, 0);
  cairo_set_line_width(cr, width);
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x + kLegendSample, y);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  ShowText(cr, label, x + kLegendSample + 3, y + kLabelSize * 0.35, Align::kLeft);
}

}  // namespace

void DrawDimensionChart(cairo_t* cr, const DimensionChart& chart, const Box& box) {
  if (!(chart.high.x > chart.low.x) || !(chart.high.y > chart.low.y)) return;
  // Under the plot: its x ticks, the x axis's name, then a legend row for
  // each line; the y axis's name over its top left corner.
  const int legendRows = chart.similarity ? 2 : 1;
  constexpr double kLeft = 16, kRight = 4, kTop = kRowHeight + 2;
  const double bottom = kRowHeight * (2 + legendRows) + 2;
  const Plot plot{Box{box.x + kLeft, box.y + kTop, box.width - kLeft - kRight, box.height - kTop - bottom}, chart.low,
                  chart.high};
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
  if (chart.similarity && !chart.points.empty()) {
    // Through the points' middle, for the eye to compare the slopes.
    double meanX = 0, meanY = 0;
    for (const ChartPoint& point : chart.points) meanX += point.x, meanY += point.y;
    meanX /= static_cast<double>(chart.points.size());
    meanY /= static_cast<double>(chart.points.size());
    cairo_set_dash(cr, kDashes, 2, 0);
    cairo_set_line_width(cr, kSimilarityWidth);
    LineAcross(cr, plot, *chart.similarity, meanY - *chart.similarity * meanX);
    cairo_set_dash(cr, nullptr, 0, 0);
  }
  if (chart.fit) {
    cairo_set_line_width(cr, kFitWidth);
    LineAcross(cr, plot, chart.fit->slope, chart.fit->intercept);
  }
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
