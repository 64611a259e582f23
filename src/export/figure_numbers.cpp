/*
 * Measures a catalogue figure partly by drawing it: orders up to a segment limit are traced, their
 * segments counted and the area of the first walk taken, and the ratios between neighbouring
 * orders follow from the finished list. The span, the dimension and the check of the length table
 * come from the figure's record alone, so they need no tracing.
 */
#include "export/figure_numbers.h"

#include "export/figure_table.h"
#include "lesson/figure_design.h"

#include <cmath>
#include <numbers>
#include <sstream>

#include "program/drawing/turtle.h"
#include "export/traced_figure.h"

namespace fractales {
namespace {

// A span this close to a whole number is that number: the catalogue's turns
// are whole degrees, so its spans are whole up to the cosines' rounding.
constexpr double kWholeSpanTolerance = 1e-9;

// 2.9999999999 lies 1e-10 from 3 and gives "3"; 1.7320508 keeps six significant digits and gives
// "1.73205".
std::string NumberText(double value) {
  const double whole = std::round(value);
  std::ostringstream text;
  if (std::abs(value - whole) < kWholeSpanTolerance) {
    text << static_cast<long long>(whole);
  } else {
    text.precision(6);
    text << value;
  }
  return text.str();
}

OrderNumbers NumbersOfOrder(const Figure& figure, int number, int order, const CatalogueTextSource& text) {
  const FigureDrawing drawing = DrawFigureForExport(number, order, order, text);
  OrderNumbers numbers;
  numbers.order = order;
  numbers.segments = static_cast<std::int64_t>(drawing.SegmentCount());
  numbers.segmentLength = figure.sideLengths[static_cast<std::size_t>(order)];
  numbers.perimeter = static_cast<double>(numbers.segments) * static_cast<double>(numbers.segmentLength);
  numbers.area = drawing.walks.empty() ? 0.0 : EnclosedArea(drawing.walks.front().points);
  return numbers;
}

// Needs the orders consecutive and ascending. The first has no predecessor, so its ratios keep
// their initial values; perimeters of 300 and then 400 give the second 1.333.
void AddRatios(std::vector<OrderNumbers>& orders) {
  for (std::size_t i = 1; i < orders.size(); ++i) {
    orders[i].perimeterRatio = orders[i].perimeter / orders[i - 1].perimeter;
    orders[i].areaRatio = orders[i].area / orders[i - 1].area;
  }
}

// With span 3, a length of 27 expects 9 at the next order. Each length is held against the table's
// own previous entry, so rounding does not build up from order to order.
std::vector<LengthDeparture> LengthDepartures(const Figure& figure, double span) {
  std::vector<LengthDeparture> departures;
  for (int order = 2; order <= figure.orderCount; ++order) {
    const float length = figure.sideLengths[static_cast<std::size_t>(order)];
    const float previous = figure.sideLengths[static_cast<std::size_t>(order - 1)];
    const double expected = static_cast<double>(previous) / span;
    if (std::abs(static_cast<double>(length) - expected) > kLengthDepartureShare * expected) {
      departures.push_back({order, length, previous, expected});
    }
  }
  return departures;
}

}  // namespace

// The shoelace sum: a square of side 2 adds up to 8, twice its area of 4. The sign only tells the
// direction of the walk, so it is dropped.
double EnclosedArea(const std::vector<PointF>& points) {
  if (points.size() < 3) return 0;
  // Measured from the first point, so the products stay small and exact enough.
  const double x0 = points.front().x, y0 = points.front().y;
  double twice = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const PointF& a = points[i];
    // The remainder joins the last point back to the first, closing the outline.
    const PointF& b = points[(i + 1) % points.size()];
    twice += (a.x - x0) * (b.y - y0) - (b.x - x0) * (a.y - y0);
  }
  return std::abs(twice) / 2;
}

// `number` indexes the catalogue's figures directly and must be in range before the call.
FigureNumbers NumbersOfFigure(const FigureCatalogue& catalogue, int number, const CatalogueTextSource& text) {
  const Figure& figure = catalogue.figures[static_cast<std::size_t>(number)];
  FigureNumbers numbers;
  numbers.figure = number;
  numbers.sides = figure.repeatLimit + 1;
  numbers.baseSegments = figure.segmentCount;
  numbers.span = BaseModelSpan(figure);
  numbers.dimension = std::log(static_cast<double>(numbers.baseSegments)) / std::log(numbers.span);
  numbers.dimensionFormula = "log " + std::to_string(numbers.baseSegments) + " / log " + NumberText(numbers.span);
  for (int order = 1; order <= figure.orderCount; ++order) {
    // With three sides and four segments, order 10 takes 786432 and is traced; order 11 takes
    // 3145728 and ends the loop, so the measured orders have no gaps.
    if (SegmentsPerDrawing(figure, order) > kMostSegmentsToMeasure) {
      numbers.firstUnmeasuredOrder = order;
      break;
    }
    numbers.orders.push_back(NumbersOfOrder(figure, number, order, text));
  }
  AddRatios(numbers.orders);
  numbers.departures = LengthDepartures(figure, numbers.span);
  return numbers;
}

}  // namespace fractales
