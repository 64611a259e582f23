/*
 * Works out the lesson's numbers for one figure: segments, perimeter and area for each order,
 * their growth, the base model's span and the similarity dimension. Each order is traced at full
 * size while an observer adds up the area, so no list of points is kept. The ratios are filled in
 * once the orders are collected. Departures come from the catalogue's lengths alone, so they also
 * cover orders too large to trace.
 */
#include "lesson/figure_numbers.h"

#include "lesson/figure_design.h"

#include <cmath>
#include <numbers>
#include <sstream>

#include "lesson/loaded_catalogue.h"
#include "lesson/unattended_program.h"
#include "program/drawing/full_size_trace.h"
#include "program/drawing/turtle.h"

namespace fractales {
namespace {

// A span this close to a whole number is that number: the catalogue's turns
// are whole degrees, so its spans are whole up to the cosines' rounding.
constexpr double kWholeSpanTolerance = 1e-9;

// Prints 2.9999999999 as "3", and 2.6457513 to six significant digits as "2.64575".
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

// Twice the signed area the edge a-b sweeps about `origin`. Measured from
// the walk's first point, the products stay small and exact enough.
double ShoelaceTerm(const PointF& origin, const PointF& a, const PointF& b) {
  // Doubles here make the subtractions below run in double. With the origin at (0, 0), the edge
  // (2, 0)-(2, 3) gives 2 * 3 - 2 * 0 = 6, twice the triangle's area of 3.
  const double x0 = origin.x, y0 = origin.y;
  return (a.x - x0) * (b.y - y0) - (b.x - x0) * (a.y - y0);
}

// The segments of one order and the shoelace sum over its walk, taken as
// the turtle goes rather than kept: an order may have a million points.
class OrderMeasure final : public TraceObserver {
 public:
  void OrderStarted(int /*order*/, const Turtle& turtle) override {
    first_ = previous_ = PointF{turtle.x, turtle.y};
    segments_ = 0;
    twice_ = 0;
  }
  void SegmentDrawn(const Turtle& turtle) override {
    const PointF point{turtle.x, turtle.y};
    // Uses the previous point before it is moved on; the sign follows the direction of the turn.
    twice_ += ShoelaceTerm(first_, previous_, point);
    previous_ = point;
    ++segments_;
  }

  std::int64_t Segments() const { return segments_; }
  // Fewer than two segments enclose nothing. The absolute value makes the result the same
  // whichever way the walk turns.
  double Area() const {
    if (segments_ < 2) return 0;
    return std::abs(twice_ + ShoelaceTerm(first_, previous_, first_)) / 2;
  }

 private:
  PointF first_, previous_;
  std::int64_t segments_ = 0;
  double twice_ = 0;
};

OrderNumbers NumbersOfOrder(UnattendedProgram& program, const Figure& figure, int number, int order) {
  OrderMeasure measure;
  program.state.traceObserver = &measure;
  TraceFullSize(program.state, number, order, order);
  OrderNumbers numbers;
  numbers.order = order;
  numbers.segments = measure.Segments();
  numbers.segmentLength = figure.sideLengths[static_cast<std::size_t>(order)];
  // The perimeter rests on the catalogue's length, not on the traced points: 12 segments of 50
  // pixels give 600.
  numbers.perimeter = static_cast<double>(numbers.segments) * static_cast<double>(numbers.segmentLength);
  numbers.area = measure.Area();
  return numbers;
}

// Needs consecutive orders from the first, which keeps its ratios empty. Perimeters of 600 and 800
// give order 2 a ratio of 1.333.
void AddRatios(std::vector<OrderNumbers>& orders) {
  for (std::size_t i = 1; i < orders.size(); ++i) {
    orders[i].perimeterRatio = orders[i].perimeter / orders[i - 1].perimeter;
    orders[i].areaRatio = orders[i].area / orders[i - 1].area;
  }
}

std::vector<LengthDeparture> LengthDepartures(const Figure& figure, double span) {
  std::vector<LengthDeparture> departures;
  for (int order = 2; order <= figure.orderCount; ++order) {
    const float length = figure.sideLengths[static_cast<std::size_t>(order)];
    const float previous = figure.sideLengths[static_cast<std::size_t>(order - 1)];
    const double expected = static_cast<double>(previous) / span;
    // With a previous length of 90 and a span of 3, 30 is expected and 1.5 is allowed: 31 passes,
    // 32 is named.
    if (std::abs(static_cast<double>(length) - expected) > kLengthDepartureShare * expected) {
      departures.push_back({order, length, previous, expected});
    }
  }
  return departures;
}

}  // namespace

// The modulo joins the last point to the first. The square (0, 0), (2, 0), (2, 2), (0, 2) sums to
// 0 + 4 + 4 + 0 = 8, an area of 4.
double EnclosedArea(const std::vector<PointF>& points) {
  if (points.size() < 3) return 0;
  double twice = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    twice += ShoelaceTerm(points.front(), points[i], points[(i + 1) % points.size()]);
  }
  return std::abs(twice) / 2;
}

FigureNumbers NumbersOfFigure(const FigureCatalogue& catalogue, int number) {
  const Figure& figure = catalogue.figures[static_cast<std::size_t>(number)];
  FigureNumbers numbers;
  numbers.figure = number;
  numbers.sides = figure.repeatLimit + 1;
  numbers.baseSegments = figure.segmentCount;
  numbers.span = BaseModelSpan(figure);
  // Four segments spanning three give log 4 / log 3, about 1.26.
  numbers.dimension = std::log(static_cast<double>(numbers.baseSegments)) / std::log(numbers.span);
  numbers.dimensionFormula = "log " + std::to_string(numbers.baseSegments) + " / log " + NumberText(numbers.span);
  const auto program = ProgramWithCatalogue(catalogue);
  for (int order = 1; order <= figure.orderCount; ++order) {
    // Stops at the first order that is too large, so the measured orders stay an unbroken run from
    // 1, as AddRatios needs.
    if (SegmentsPerDrawing(figure, order) > kMostSegmentsToMeasure) {
      numbers.firstUnmeasuredOrder = order;
      break;
    }
    numbers.orders.push_back(NumbersOfOrder(*program, figure, number, order));
  }
  AddRatios(numbers.orders);
  numbers.departures = LengthDepartures(figure, numbers.span);
  return numbers;
}

}  // namespace fractales
