/*
 * Plots box counts on logarithmic axes and writes the chart as SVG. DimensionChartOf turns sizes
 * and counts into points, fixes the axes from every usable count and fits a line through the
 * points shown. FittedLineOf and SimilarityLineOf cut their lines to those axes, so they need a
 * finished chart. DimensionChartSvg then maps points and lines to pixels through Plot.
 */
#include "lesson/measurement/dimension_chart.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "lesson/numbers/lesson_words.h"
#include "lesson/numbers/number_format.h"

namespace fractales {
namespace {

// Text in SVG: its markup's characters as entities.
std::string Escaped(const std::string& text) {
  // Works character by character, so an ampersand that an entity brings in is not escaped again.
  // Quotes pass unchanged, which suits text between tags but not attribute values.
  std::string escaped;
  for (const char c : text) {
    escaped += c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '>' ? "&gt;" : std::string(1, c);
  }
  return escaped;
}

// SVG's numbers: a dot, two decimals.
std::string At(double value) { return Printed("%.2f", value); }

// Maps chart values to pixels. SVG's y grows downward, so Y measures up from the bottom edge: with
// top 20, height 200 and an axis from 0 to 4, the value 1 lands at 170. Both ranges must be above
// zero because they are divisors; the margins in DimensionChartOf see to that.
struct Plot {
  double left, top, width, height;
  ChartPoint low, high;

  double X(double x) const { return left + width * (x - low.x) / (high.x - low.x); }
  double Y(double y) const { return top + height - height * (y - low.y) / (high.y - low.y); }
};

// A missing segment gives an empty string, so callers can write the result without testing for it.
std::string LineOf(const Plot& plot, const std::optional<ChartSegment>& segment, const char* attributes) {
  if (!segment) return "";
  return "<line " + std::string(attributes) + " x1=\"" + At(plot.X(segment->from.x)) + "\" y1=\"" +
         At(plot.Y(segment->from.y)) + "\" x2=\"" + At(plot.X(segment->to.x)) + "\" y2=\"" + At(plot.Y(segment->to.y)) +
         "\"/>\n";
}

// The line y = slope x + intercept across the chart, cut where it leaves the
// axes' box at its top or bottom.
std::optional<ChartSegment> LineAcross(const DimensionChart& chart, double slope, double intercept) {
  double x0 = chart.low.x, x1 = chart.high.x;
  // A level line never crosses the top or bottom and would divide by zero, so it keeps the full
  // width.
  if (slope != 0) {
    // On axes 0 to 4 across and 0 to 3 up, the line y = 1.5x crosses the bottom at 0 and the top
    // at 2, so it is drawn from (0, 0) to (2, 3). A falling line meets the top first, hence the
    // min and max below.
    const double atLow = (chart.low.y - intercept) / slope, atHigh = (chart.high.y - intercept) / slope;
    x0 = std::max(x0, std::min(atLow, atHigh));
    x1 = std::min(x1, std::max(atLow, atHigh));
  }
  // Nothing is left when the line passes wholly outside the box; the negated test also catches
  // NaN.
  if (!(x1 > x0)) return std::nullopt;
  return ChartSegment{{x0, slope * x0 + intercept}, {x1, slope * x1 + intercept}};
}

}  // namespace

DimensionChart DimensionChartOf(const BoxCounts& counts, std::optional<double> similarity, const std::string& formula,
                                Language language, std::optional<std::size_t> shown) {
  DimensionChart chart;
  std::vector<ChartPoint> all;
  for (std::size_t i = 0; i < counts.sizes.size() && i < counts.counts.size(); ++i) {
    // A zero has no finite logarithm, and one infinite point would ruin the axes and the fit.
    if (counts.counts[i] > 0 && counts.sizes[i] > 0) {
      // Natural logarithms here; the slope is the same in any base. A size of 10 with 48 boxes
      // becomes (-2.303, 3.871).
      all.push_back({std::log(1 / counts.sizes[i]), std::log(static_cast<double>(counts.counts[i]))});
    }
  }
  // The limit counts usable points, in the order of the sizes: 2 of 5 keeps the first two, while
  // none or a larger number keeps all. The axes below still span every point, so they hold still
  // as more are shown.
  chart.points.assign(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(std::min(shown.value_or(all.size()), all.size())));
  if (!all.empty()) {
    // Starts from a real point rather than zero, which may lie far outside the data and would
    // stretch the axes.
    chart.low = chart.high = all.front();
    for (const ChartPoint& point : all) {
      chart.low = {std::min(chart.low.x, point.x), std::min(chart.low.y, point.y)};
      chart.high = {std::max(chart.high.x, point.x), std::max(chart.high.y, point.y)};
    }
  }
  // Room around the points, and a range for a single one.
  const double marginX = std::max(0.25, (chart.high.x - chart.low.x) * 0.08);
  // A range of 5 gets 0.4 on either side; below 3.125 the minimum of 0.25 takes over, so a single
  // point still has axes 0.5 long.
  const double marginY = std::max(0.25, (chart.high.y - chart.low.y) * 0.08);
  chart.low = {chart.low.x - marginX, chart.low.y - marginY};
  chart.high = {chart.high.x + marginX, chart.high.y + marginY};
  std::vector<double> x, y;
  for (const ChartPoint& point : chart.points) x.push_back(point.x), y.push_back(point.y);
  chart.fit = FitLine(x, y);
  // An unusable slope is dropped before it can reach the label or the line's coordinates.
  if (chart.fit && !std::isfinite(chart.fit->slope)) chart.fit.reset();
  if (similarity && std::isfinite(*similarity)) chart.similarity = similarity;
  chart.title = TextOf(language, "lesson.measure.chart-title");
  chart.xLabel = TextOf(language, "lesson.measure.chart-x");
  chart.yLabel = TextOf(language, "lesson.measure.chart-y");
  if (chart.fit) {
    chart.fitLabel = FilledIn(TextOf(language, "lesson.measure.chart-slope"),
                              {{"value", Localised(Printed("%.2f", chart.fit->slope), language)}});
  }
  if (chart.similarity) chart.similarityLabel = formula + " = " + Localised(Printed("%.2f", *chart.similarity), language);
  return chart;
}

std::optional<ChartSegment> FittedLineOf(const DimensionChart& chart) {
  if (!chart.fit) return std::nullopt;
  return LineAcross(chart, chart.fit->slope, chart.fit->intercept);
}

std::optional<ChartSegment> SimilarityLineOf(const DimensionChart& chart) {
  // The mean below divides by the number of points, so at least one must be shown.
  if (!chart.similarity || chart.points.empty()) return std::nullopt;
  // Through the points' middle, for the eye to compare the slopes.
  double meanX = 0, meanY = 0;
  for (const ChartPoint& point : chart.points) meanX += point.x, meanY += point.y;
  meanX /= static_cast<double>(chart.points.size());
  meanY /= static_cast<double>(chart.points.size());
  // The intercept that carries the line through the mean: for a mean of (2, 3) and slope 1.26 it
  // is 0.48. A least-squares line passes through the mean as well, so the two cross there and
  // differ only in tilt.
  return LineAcross(chart, *chart.similarity, meanY - *chart.similarity * meanX);
}

std::string DimensionChartSvg(const DimensionChart& chart, int width, int height, const std::string& id) {
  // The margins hold the title above, the turned y label at the left, and the x label and two
  // legend rows below. A 320 by 240 chart leaves a plot of 276 by 172; width must exceed 44 and
  // height 68 for anything to remain.
  constexpr double kLeft = 34, kRight = 10, kTop = 20, kBottom = 48;
  const Plot plot{kLeft, kTop, width - kLeft - kRight, height - kTop - kBottom, chart.low, chart.high};
  std::ostringstream out;
  // Strokes and text use currentColor, so inside a page the chart takes the colour of the text
  // around it.
  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" id=\"" << id << "\" role=\"img\" width=\"" << width
      << "\" height=\"" << height << "\" viewBox=\"0 0 " << width << ' ' << height
      << "\" font-size=\"10\" fill=\"currentColor\"><title>" << Escaped(chart.title) << "</title>\n"
      << "<text x=\"" << At(width / 2.0) << "\" y=\"12\" text-anchor=\"middle\">" << Escaped(chart.title)
      << "</text>\n<rect x=\"" << At(plot.left) << "\" y=\"" << At(plot.top) << "\" width=\"" << At(plot.width)
      << "\" height=\"" << At(plot.height) << "\" fill=\"none\" stroke=\"currentColor\" stroke-width=\"0.5\"/>\n"
      << "<text x=\"" << At(plot.left + plot.width / 2) << "\" y=\"" << At(height - 34.0) << "\" text-anchor=\"middle\">"
      << Escaped(chart.xLabel) << "</text>\n<text transform=\"translate(12 " << At(plot.top + plot.height / 2)
      << ") rotate(-90)\" text-anchor=\"middle\">" << Escaped(chart.yLabel) << "</text>\n";
  // SVG paints in document order: the dashed line goes first, the fitted line over it and the
  // points last, on top of both.
  out << LineOf(plot, SimilarityLineOf(chart), "class=\"similarity\" stroke=\"currentColor\" stroke-dasharray=\"4 3\"");
  out << LineOf(plot, FittedLineOf(chart), "class=\"fit\" stroke=\"currentColor\" stroke-width=\"1.5\"");
  for (const ChartPoint& point : chart.points) {
    out << "<circle class=\"count\" cx=\"" << At(plot.X(point.x)) << "\" cy=\"" << At(plot.Y(point.y))
        << "\" r=\"3\"/>\n";
  }
  // The legend under the plot, a row each: the fitted slope, the formula's.
  out << "<g><line x1=\"" << At(plot.left) << "\" y1=\"" << height - 20 << "\" x2=\"" << At(plot.left + 16)
      << "\" y2=\"" << height - 20 << "\" stroke=\"currentColor\" stroke-width=\"1.5\"/><text class=\"fit-label\" x=\""
      << At(plot.left + 20) << "\" y=\"" << height - 16 << "\">" << Escaped(chart.fitLabel) << "</text>";
  // The second legend row sits 14 pixels under the first, with the same dashes as the line it
  // names.
  if (chart.similarity) {
    out << "<line x1=\"" << At(plot.left) << "\" y1=\"" << height - 6 << "\" x2=\"" << At(plot.left + 16) << "\" y2=\""
        << height - 6 << "\" stroke=\"currentColor\" stroke-dasharray=\"4 3\"/><text class=\"similarity-label\" x=\""
        << At(plot.left + 20) << "\" y=\"" << height - 2 << "\">" << Escaped(chart.similarityLabel) << "</text>";
  }
  out << "</g>\n</svg>";
  return out.str();
}

}  // namespace fractales
