#include "lesson/numbers/growth_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "lesson/numbers/lesson_words.h"

namespace fractales {
namespace {

std::string Label(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.0f", value);
  return text;
}

// log10 heights between whole powers of ten around the values.
ChartPanel LogPanel(std::string title, const std::vector<double>& exact, const std::vector<double>& drawn) {
  double low = INFINITY, high = 0;
  for (const std::vector<double>* values : {&exact, &drawn}) {
    for (const double v : *values) {
      if (v > 0) low = std::min(low, v), high = std::max(high, v);
    }
  }
  ChartPanel panel;
  panel.title = std::move(title);
  if (!(high > 0)) return panel;
  const double bottom = std::floor(std::log10(low)), top = std::max(bottom + 1, std::ceil(std::log10(high)));
  const auto height = [&](double v) { return v > 0 ? (std::log10(v) - bottom) / (top - bottom) : 0.0; };
  for (const double v : exact) panel.exact.push_back(height(v));
  for (const double v : drawn) panel.drawn.push_back(height(v));
  panel.lowLabel = Label(std::pow(10, bottom));
  panel.highLabel = Label(std::pow(10, top));
  return panel;
}

// From nought to a little above the largest value or the limit.
ChartPanel PlainPanel(std::string title, const std::vector<double>& exact, const std::vector<double>& drawn,
                      std::optional<double> limit) {
  const double limitValue = limit.value_or(0);
  const bool hasLimit = limit.has_value() && std::isfinite(limitValue);
  double high = hasLimit ? limitValue : 0;
  for (const std::vector<double>* values : {&exact, &drawn}) {
    for (const double v : *values) high = std::max(high, v);
  }
  ChartPanel panel;
  panel.title = std::move(title);
  if (!(high > 0)) return panel;
  const double top = high * 1.1;
  for (const double v : exact) panel.exact.push_back(v / top);
  for (const double v : drawn) panel.drawn.push_back(v / top);
  if (hasLimit) panel.limit = limitValue / top;
  panel.lowLabel = "0";
  panel.highLabel = Label(top);
  return panel;
}

std::string Polyline(const std::vector<double>& heights, double left, double width, double bottom, double height,
                     int count) {
  std::ostringstream points;
  for (std::size_t i = 0; i < heights.size(); ++i) {
    const double x = left + (count > 1 ? width * static_cast<double>(i) / (count - 1) : width / 2);
    points << (i ? " " : "") << x << ',' << bottom - height * heights[i];
  }
  return points.str();
}

void WriteSvgPanel(std::ostream& out, const ChartPanel& panel, double x, double width, double height, int count) {
  constexpr double kTop = 18, kBottom = 22, kLeft = 44, kRight = 8;
  const double plotLeft = x + kLeft, plotWidth = width - kLeft - kRight;
  const double plotBottom = height - kBottom, plotHeight = height - kTop - kBottom;
  out << "<g>\n<text x=\"" << x + width / 2 << "\" y=\"12\" text-anchor=\"middle\">" << panel.title << "</text>\n"
      << "<rect x=\"" << plotLeft << "\" y=\"" << kTop << "\" width=\"" << plotWidth << "\" height=\"" << plotHeight
      << "\" fill=\"none\" stroke=\"currentColor\" stroke-width=\"0.5\"/>\n"
      << "<text x=\"" << plotLeft - 3 << "\" y=\"" << plotBottom << "\" text-anchor=\"end\">" << panel.lowLabel
      << "</text>\n<text x=\"" << plotLeft - 3 << "\" y=\"" << kTop + 8 << "\" text-anchor=\"end\">"
      << panel.highLabel << "</text>\n";
  if (panel.limit) {
    const double y = plotBottom - plotHeight * *panel.limit;
    out << "<line x1=\"" << plotLeft << "\" y1=\"" << y << "\" x2=\"" << plotLeft + plotWidth << "\" y2=\"" << y
        << "\" stroke=\"currentColor\" stroke-dasharray=\"1 3\"/>\n";
  }
  out << "<polyline class=\"exact\" fill=\"none\" stroke=\"currentColor\" stroke-width=\"1.5\" points=\""
      << Polyline(panel.exact, plotLeft, plotWidth, plotBottom, plotHeight, count) << "\"/>\n"
      << "<polyline class=\"drawn\" fill=\"none\" stroke=\"currentColor\" stroke-dasharray=\"4 3\" points=\""
      << Polyline(panel.drawn, plotLeft, plotWidth, plotBottom, plotHeight, count) << "\"/>\n</g>\n";
}

// A series with a value that is no finite number (a figure whose sides
// overflow) has no line at all: the chart never holds a point it cannot place.
void KeepOnlyIfFinite(std::vector<double>& values) {
  if (!std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); })) values.clear();
}

}  // namespace

GrowthChart GrowthChartOf(const FigureNumbers& figure, Language language) {
  const LessonWords& words = WordsOf(language);
  std::vector<double> exactPerimeter, drawnPerimeter, exactArea, drawnArea;
  for (const OrderNumbers& order : figure.orders) {
    drawnPerimeter.push_back(order.perimeter);
    drawnArea.push_back(order.area);
    if (order.exact) {
      exactPerimeter.push_back(order.exact->perimeter);
      exactArea.push_back(order.exact->area);
    }
  }
  for (std::vector<double>* values : {&exactPerimeter, &drawnPerimeter, &exactArea, &drawnArea}) KeepOnlyIfFinite(*values);
  GrowthChart chart;
  chart.firstOrder = figure.orders.empty() ? 0 : figure.orders.front().order;
  chart.lastOrder = figure.orders.empty() ? 0 : figure.orders.back().order;
  chart.perimeter = LogPanel(std::string(words.chartPerimeter) + " (log)", exactPerimeter, drawnPerimeter);
  chart.area = PlainPanel(words.chartArea, exactArea, drawnArea,
                          figure.areaLimit ? std::optional<double>(figure.areaLimit->value) : std::nullopt);
  chart.exactLabel = words.chartExact;
  chart.drawnLabel = words.chartDrawn;
  return chart;
}

std::string GrowthChartSvg(const GrowthChart& chart, int width, int height, const std::string& id) {
  const int count = chart.lastOrder - chart.firstOrder + 1;
  const double half = width / 2.0;
  std::ostringstream out;
  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" id=\"" << id << "\" role=\"img\" width=\"" << width
      << "\" height=\"" << height + 16 << "\" viewBox=\"0 0 " << width << ' ' << height + 16
      << "\" font-size=\"10\" fill=\"currentColor\"><title>" << chart.perimeter.title << ", " << chart.area.title
      << "</title>\n";
  WriteSvgPanel(out, chart.perimeter, 0, half, height, count);
  WriteSvgPanel(out, chart.area, half, half, height, count);
  out << "<g><line x1=\"44\" y1=\"" << height + 8 << "\" x2=\"64\" y2=\"" << height + 8
      << "\" stroke=\"currentColor\" stroke-width=\"1.5\"/><text x=\"68\" y=\"" << height + 12 << "\">"
      << chart.exactLabel << "</text><line x1=\"" << half + 44 << "\" y1=\"" << height + 8 << "\" x2=\"" << half + 64
      << "\" y2=\"" << height + 8 << "\" stroke=\"currentColor\" stroke-dasharray=\"4 3\"/><text x=\"" << half + 68
      << "\" y=\"" << height + 12 << "\">" << chart.drawnLabel << "</text></g>\n</svg>";
  return out.str();
}

}  // namespace fractales
