/*
 * Turns the numbers of one figure into two chart panels, the perimeter on a logarithmic scale and
 * the area on a plain one, and writes them as SVG. GrowthChartOf gathers the exact and drawn
 * series, empties those with a value that is not finite, and has the panels scale the rest to
 * fractions of the plot's height. GrowthChartSvg later turns these fractions into coordinates, so
 * a chart holds no sizes. Values are placed by their index, counted from the chart's first order,
 * so a series must have no gaps.
 */
#include "lesson/numbers/growth_chart.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "lesson/numbers/lesson_words.h"
#include "lesson/numbers/number_format.h"
#include "lesson/numbers/phrase.h"

namespace fractales {
namespace {

// The least round number, a power of ten times one of these steps, that is
// `value` or more.
double RoundUp(double value) {
  // Needs a positive value, for the logarithm. For 37 the power is 10, and the first step to reach
  // it is 4, giving 40.
  const double power = std::pow(10.0, std::floor(std::log10(value)));
  for (const double step : {1.0, 1.2, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0, 8.0, 10.0}) {
    // The tiny allowance keeps a value that is already round from moving up a step through
    // rounding in the power or the product.
    if (step * power >= value * (1 - 1e-12)) return step * power;
  }
  return 10 * power;
}

// log10 heights between whole powers of ten around the values.
ChartPanel LogPanel(std::string title, const std::vector<double>& exact, const std::vector<double>& drawn,
                    const NumberStyle& style) {
  // These starting values let the first positive value set both ends. Zero and negative values are
  // passed over, having no logarithm.
  double low = INFINITY, high = 0;
  for (const std::vector<double>* values : {&exact, &drawn}) {
    for (const double v : *values) {
      if (v > 0 && std::isfinite(v)) low = std::min(low, v), high = std::max(high, v);
    }
  }
  ChartPanel panel;
  panel.title = std::move(title);
  // With no positive value, low is still infinite and there is no scale to build: the panel keeps
  // its title and empty series.
  if (!(high > 0)) return panel;
  // At least one power of ten is spanned, or equal values such as 100 and 100 would give bottom
  // and top both 2 and a division by zero below. Values from 300 to 2500 give 2 and 4, which puts
  // 300 at about 0.24 of the height.
  const double bottom = std::floor(std::log10(low)), top = std::max(bottom + 1, std::ceil(std::log10(high)));
  // A value without a logarithm sits on the bottom edge instead of being left out, so the later
  // ones keep their index and with it their order.
  const auto height = [&](double v) { return v > 0 ? (std::log10(v) - bottom) / (top - bottom) : 0.0; };
  for (const double v : exact) panel.exact.push_back(height(v));
  for (const double v : drawn) panel.drawn.push_back(height(v));
  panel.lowLabel = Fixed(std::pow(10, bottom), bottom < 0 ? static_cast<int>(-bottom) : 0, style);
  panel.highLabel = Fixed(std::pow(10, top), top < 0 ? static_cast<int>(-top) : 0, style);
  return panel;
}

// From nought to the round number above the largest value and the limit.
ChartPanel PlainPanel(std::string title, const std::vector<double>& exact, const std::vector<double>& drawn,
                      std::optional<double> limit, const NumberStyle& style) {
  const double limitValue = limit.value_or(0);
  const bool hasLimit = limit.has_value() && std::isfinite(limitValue);
  // Starting from the limit keeps its line inside the frame even when the values all lie below it.
  double high = hasLimit ? limitValue : 0;
  for (const std::vector<double>* values : {&exact, &drawn}) {
    for (const double v : *values) {
      if (std::isfinite(v)) high = std::max(high, v);
    }
  }
  ChartPanel panel;
  panel.title = std::move(title);
  if (!(high > 0) || !std::isfinite(high)) return panel;
  // The extra twentieth leaves room above the highest point: 100 becomes 105, rounded up to 120,
  // so it is drawn at 0.83 of the height.
  const double top = RoundUp(high * 1.05);
  for (const double v : exact) panel.exact.push_back(v / top);
  for (const double v : drawn) panel.drawn.push_back(v / top);
  if (hasLimit) panel.limit = limitValue / top;
  panel.lowLabel = "0";
  panel.highLabel = Significant(top, 2, style);
  return panel;
}

double XOf(std::size_t i, double left, double width, int count) {
  // The first point lies on the left edge and the last on the right: four orders over a width of
  // 90 stand at 0, 30, 60 and 90. A single order goes in the middle, which also avoids dividing by
  // zero.
  return left + (count > 1 ? width * static_cast<double>(i) / (count - 1) : width / 2);
}

std::string Polyline(const std::vector<double>& heights, double left, double width, double bottom, double height,
                     int count) {
  std::ostringstream points;
  for (std::size_t i = 0; i < heights.size(); ++i) {
    // SVG's y grows downwards, so heights are taken away from the bottom edge.
    points << (i ? " " : "") << XOf(i, left, width, count) << ',' << bottom - height * heights[i];
  }
  return points.str();
}

void WriteSvgPanel(std::ostream& out, const ChartPanel& panel, double x, double width, double height, int count) {
  constexpr double kTop = 18, kBottom = 6, kLeft = 48, kRight = 8;
  const double plotLeft = x + kLeft, plotWidth = width - kLeft - kRight;
  const double plotBottom = height - kBottom, plotHeight = height - kTop - kBottom;
  out << "<g>\n<text x=\"" << x + width / 2 << "\" y=\"12\" text-anchor=\"middle\">" << EscapedMarkup(panel.title)
      << "</text>\n<rect x=\"" << plotLeft << "\" y=\"" << kTop << "\" width=\"" << plotWidth << "\" height=\""
      << plotHeight << "\" fill=\"none\" stroke=\"currentColor\" stroke-width=\"0.5\"/>\n"
      << "<text x=\"" << plotLeft - 3 << "\" y=\"" << plotBottom << "\" text-anchor=\"end\">"
      << EscapedMarkup(panel.lowLabel) << "</text>\n<text x=\"" << plotLeft - 3 << "\" y=\"" << kTop + 8
      << "\" text-anchor=\"end\">" << EscapedMarkup(panel.highLabel) << "</text>\n";
  if (panel.limit) {
    const double y = plotBottom - plotHeight * *panel.limit;
    out << "<line class=\"limit\" x1=\"" << plotLeft << "\" y1=\"" << y << "\" x2=\"" << plotLeft + plotWidth
        << "\" y2=\"" << y << "\" stroke=\"currentColor\" stroke-dasharray=\"1 3\"/>\n";
  }
  out << "<polyline class=\"exact\" fill=\"none\" stroke=\"currentColor\" stroke-width=\"1.5\" points=\""
      << Polyline(panel.exact, plotLeft, plotWidth, plotBottom, plotHeight, count) << "\"/>\n"
      << "<polyline class=\"drawn\" fill=\"none\" stroke=\"currentColor\" stroke-dasharray=\"4 3\" points=\""
      << Polyline(panel.drawn, plotLeft, plotWidth, plotBottom, plotHeight, count) << "\"/>\n";
  // The squares are shifted by half their size to centre on the points. With a single order the
  // dashed line has no length, and the square is what shows the drawn value.
  for (std::size_t i = 0; i < panel.drawn.size(); ++i) {
    out << "<rect class=\"drawn-mark\" x=\"" << XOf(i, plotLeft, plotWidth, count) - 2.5 << "\" y=\""
        << plotBottom - plotHeight * panel.drawn[i] - 2.5
        << "\" width=\"5\" height=\"5\" fill=\"none\" stroke=\"currentColor\"/>\n";
  }
  out << "</g>\n";
}

// A series with a value that is no finite number (a figure whose sides
// overflow) has no line at all: the chart never holds a point it cannot place.
void KeepOnlyIfFinite(std::vector<double>& values) {
  // The whole series goes because removing one value would shift those after it to the wrong
  // orders.
  if (!std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); })) values.clear();
}

}  // namespace

GrowthChart GrowthChartOf(const FigureNumbers& figure, Language language, int firstOrder, int lastOrder) {
  const LessonWords& words = WordsOf(language);
  const NumberStyle style = NumberStyleOf(language);
  std::vector<double> exactPerimeter, drawnPerimeter, exactArea, drawnArea;
  GrowthChart chart;
  for (const OrderNumbers& order : figure.orders) {
    if (order.order < firstOrder || order.order > lastOrder) continue;
    // Orders count from 1, so 0 means that none has been taken yet.
    if (chart.firstOrder == 0) chart.firstOrder = order.order;
    chart.lastOrder = order.order;
    drawnPerimeter.push_back(order.perimeter);
    drawnArea.push_back(order.area);
    // Whether an order has exact numbers depends on the figure's span alone, so the exact series
    // is either complete or empty and its indexes match the drawn one's.
    if (order.exact) {
      exactPerimeter.push_back(order.exact->perimeter);
      exactArea.push_back(order.exact->area);
    }
  }
  for (std::vector<double>* values : {&exactPerimeter, &drawnPerimeter, &exactArea, &drawnArea}) KeepOnlyIfFinite(*values);
  chart.perimeter = LogPanel(words.chartPerimeter, exactPerimeter, drawnPerimeter, style);
  chart.area = PlainPanel(words.chartArea, exactArea, drawnArea,
                          figure.areaLimit ? std::optional<double>(figure.areaLimit->value) : std::nullopt, style);
  chart.exactLabel = words.chartExact;
  chart.drawnLabel = words.chartDrawn;
  // The legend names the limit just when a panel has a line for it; LogPanel sets none, so in
  // practice this follows the area.
  if (chart.perimeter.limit || chart.area.limit) chart.limitLabel = TextOf(language, "lesson.chart-limit");
  return chart;
}

std::string GrowthChartSvg(const GrowthChart& chart, int width, int height, const std::string& id) {
  // With no order in the range both ends are equal and this gives 1, harmless as the series are
  // then empty.
  const int count = chart.lastOrder - chart.firstOrder + 1;
  const double half = width / 2.0;
  std::ostringstream out;
  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" id=\"" << id << "\" role=\"img\" width=\"" << width
      << "\" height=\"" << height + 16 << "\" viewBox=\"0 0 " << width << ' ' << height + 16
      << "\" font-size=\"10\" fill=\"currentColor\"><title>" << EscapedMarkup(chart.perimeter.title) << ", "
      << EscapedMarkup(chart.area.title) << "</title>\n";
  WriteSvgPanel(out, chart.perimeter, 0, half, height, count);
  WriteSvgPanel(out, chart.area, half, half, height, count);
  // One legend for both panels.
  const double y = height + 8;
  // The legend has three equal places, and the third stays blank without a limit. Its samples
  // repeat the strokes and dashes of WriteSvgPanel, so a style changed there must be changed here
  // too.
  const double step = width / 3.0;
  out << "<g class=\"legend\"><line x1=\"8\" y1=\"" << y << "\" x2=\"28\" y2=\"" << y
      << "\" stroke=\"currentColor\" stroke-width=\"1.5\"/><text x=\"32\" y=\"" << y + 4 << "\">"
      << EscapedMarkup(chart.exactLabel) << "</text><line x1=\"" << step + 8 << "\" y1=\"" << y << "\" x2=\""
      << step + 28 << "\" y2=\"" << y << "\" stroke=\"currentColor\" stroke-dasharray=\"4 3\"/><rect x=\""
      << step + 15.5 << "\" y=\"" << y - 2.5 << "\" width=\"5\" height=\"5\" fill=\"none\" stroke=\"currentColor\"/>"
      << "<text x=\"" << step + 32 << "\" y=\"" << y + 4 << "\">" << EscapedMarkup(chart.drawnLabel) << "</text>";
  if (!chart.limitLabel.empty()) {
    out << "<line x1=\"" << 2 * step + 8 << "\" y1=\"" << y << "\" x2=\"" << 2 * step + 28 << "\" y2=\"" << y
        << "\" stroke=\"currentColor\" stroke-dasharray=\"1 3\"/><text x=\"" << 2 * step + 32 << "\" y=\"" << y + 4
        << "\">" << EscapedMarkup(chart.limitLabel) << "</text>";
  }
  out << "</g>\n</svg>";
  return out.str();
}

}  // namespace fractales
