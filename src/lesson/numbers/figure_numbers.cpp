#include "lesson/numbers/figure_numbers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <sstream>

#include "lesson/design/figure_design.h"
#include "lesson/numbers/walk_shape.h"
#include "lesson/tracing/loaded_catalogue.h"
#include "lesson/tracing/unattended_program.h"
#include "program/drawing/full_size_trace.h"
#include "program/drawing/turtle.h"

namespace fractales {
namespace {

// A span this close to a whole number is that number: the catalogue's turns
// are whole degrees, so its spans are whole up to the cosines' rounding.
constexpr double kWholeSpanTolerance = 1e-9;
// A base model ending this close to where it starts has no span to scale by.
constexpr double kShortestSpan = 1e-6;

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
  const double x0 = origin.x, y0 = origin.y;
  return (a.x - x0) * (b.y - y0) - (b.x - x0) * (a.y - y0);
}

// The ideal walk: the tracer's headings, whole degrees, stepped in real
// numbers from the origin with the exact side length.
class IdealWalk {
 public:
  struct Direction {
    double cos = 1, sin = 0;
  };
  // The tracer's headings are whole degrees from -359 to 359: each one's
  // cosine and sine worked out once, by the same expression, rather than at
  // every step (they were a good part of a worksheet's time).
  static constexpr int kLowestHeading = -359, kHighestHeading = 359;
  static Direction DirectionOf(int heading) {
    static const auto table = [] {
      std::array<Direction, kHighestHeading - kLowestHeading + 1> directions{};
      for (int h = kLowestHeading; h <= kHighestHeading; ++h) directions[static_cast<std::size_t>(h - kLowestHeading)] = Exact(h);
      return directions;
    }();
    return heading >= kLowestHeading && heading <= kHighestHeading
               ? table[static_cast<std::size_t>(heading - kLowestHeading)]
               : Exact(heading);
  }

  explicit IdealWalk(double step) : step_(step) {}
  void Step(int heading) {
    const Direction direction = DirectionOf(heading);
    const double x = x_ + direction.cos * step_, y = y_ + direction.sin * step_;
    twice_ += x_ * y - x * y_;
    x_ = x, y_ = y;
  }
  // The closing edge back to the origin sweeps nothing about it.
  double Area() const { return std::abs(twice_) / 2; }

 private:
  static Direction Exact(int heading) {
    const double radians = heading * std::numbers::pi / 180.0;
    return Direction{std::cos(radians), std::sin(radians)};
  }

  double step_;
  double x_ = 0, y_ = 0, twice_ = 0;
};

// The segments of one order, the shoelace sum over its walk taken as the
// turtle goes, and its points kept twice: as the turtle holds them and on the
// exact walk's grid, for the shape of the walk and the area it encloses.
class OrderMeasure final : public TraceObserver {
 public:
  // With `recorded`, the exact walk is also kept there as IdealWalkOf
  // traces it: from the turtle's start, each step the exact side length
  // along the heading's cosine and sine.
  OrderMeasure(double exactStep, const WalkGrid& grid, std::vector<WalkPoint>* recorded)
      : ideal_(exactStep), grid_(grid), step_(exactStep), recorded_(recorded) {}

  void OrderStarted(int /*order*/, const Turtle& turtle) override {
    first_ = previous_ = PointF{turtle.x, turtle.y};
    segments_ = 0;
    twice_ = 0;
    drawn_.assign(1, first_);
    exact_.assign(1, GridPoint{});
    if (recorded_) recorded_->assign(1, WalkPoint{turtle.x, turtle.y});
  }
  void SegmentDrawn(const Turtle& turtle) override {
    const PointF point{turtle.x, turtle.y};
    twice_ += ShoelaceTerm(first_, previous_, point);
    previous_ = point;
    ++segments_;
    ideal_.Step(turtle.heading);
    drawn_.push_back(point);
    const GridPoint step = grid_.StepAt(turtle.heading);
    exact_.push_back({exact_.back().x + step.x, exact_.back().y + step.y});
    if (recorded_) {
      const IdealWalk::Direction direction = IdealWalk::DirectionOf(turtle.heading);
      const WalkPoint last = recorded_->back();
      recorded_->push_back(WalkPoint{last.x + direction.cos * step_, last.y + direction.sin * step_});
    }
  }

  std::int64_t Segments() const { return segments_; }
  double ShoelaceArea() const {
    if (segments_ < 2) return 0;
    return std::abs(twice_ + ShoelaceTerm(first_, previous_, first_)) / 2;
  }
  double ExactShoelaceArea() const { return segments_ < 2 ? 0 : ideal_.Area(); }
  const std::vector<PointF>& DrawnWalk() const { return drawn_; }
  const std::vector<GridPoint>& ExactWalk() const { return exact_; }

 private:
  PointF first_, previous_;
  std::int64_t segments_ = 0;
  double twice_ = 0;
  IdealWalk ideal_;
  WalkGrid grid_;
  double step_;
  std::vector<WalkPoint>* recorded_;
  std::vector<PointF> drawn_;
  std::vector<GridPoint> exact_;
};

// Order 1's side divided by the span once per order after the first.
std::optional<double> ExactSideLength(const Figure& figure, double span, int order) {
  if (!(span > kShortestSpan)) return std::nullopt;
  return static_cast<double>(figure.sideLengths[1]) / std::pow(span, order - 1);
}

WalkGrid GridOf(const Figure& figure) {
  return WalkGrid::ForTurns({figure.turnAngle0, figure.turnAngle1, figure.turnAngle3});
}

// The order traced, measured and the shape of its walk worked out: a walk
// that overlaps itself encloses less than its shoelace sum counts.
struct MeasuredOrder {
  OrderNumbers numbers;
  WalkShape shape;
};

MeasuredOrder MeasureOrder(UnattendedProgram& program, const Figure& figure, double span, int number, int order,
                           std::vector<WalkPoint>* recorded = nullptr, bool drawnAreas = true) {
  const std::optional<double> exactLength = ExactSideLength(figure, span, order);
  const WalkGrid grid = GridOf(figure);
  OrderMeasure measure(exactLength.value_or(0), grid, exactLength ? recorded : nullptr);
  program.state.traceObserver = &measure;
  TraceFullSize(program.state, number, order, order);
  program.state.traceObserver = nullptr;
  MeasuredOrder measured;
  measured.shape = ShapeOfWalk(measure.ExactWalk(), grid);
  const WalkShape& shape = measured.shape;
  OrderNumbers& numbers = measured.numbers;
  numbers.order = order;
  numbers.segments = measure.Segments();
  numbers.segmentLength = figure.sideLengths[static_cast<std::size_t>(order)];
  // A perimeter is a length: a negative side draws the same walk turned half round.
  numbers.perimeter = static_cast<double>(numbers.segments) * std::abs(static_cast<double>(numbers.segmentLength));
  numbers.shoelaceArea = measure.ShoelaceArea();
  // The drawn walk turns as the ideal one does with steps of one length: it
  // overlaps itself where the ideal walk does.
  if (shape.overlaps && shape.areaMeasured && !drawnAreas) {
    // The same orders measured as with the areas, none worked out.
    if (!EnclosedAreaWorksOut(measure.DrawnWalk())) measured.shape.areaMeasured = false;
    numbers.area = numbers.shoelaceArea;
  } else if (shape.overlaps && shape.areaMeasured) {
    const std::optional<double> drawn = EnclosedArea(measure.DrawnWalk());
    if (!drawn) measured.shape.areaMeasured = false;
    numbers.area = drawn.value_or(0);
  } else {
    numbers.area = numbers.shoelaceArea;
  }
  if (exactLength) {
    const double length = std::abs(*exactLength);
    ExactNumbers exact;
    exact.segmentLength = *exactLength;
    exact.perimeter = static_cast<double>(numbers.segments) * length;
    exact.shoelaceArea = measure.ExactShoelaceArea();
    exact.area = shape.overlaps ? shape.enclosedArea * length * length : exact.shoelaceArea;
    exact.simple = shape.simple;
    exact.overlaps = shape.overlaps;
    exact.touches = shape.touches;
    exact.distinctSegments = shape.distinctSegments;
    exact.visibleLength = shape.visibleLength * length;
    numbers.exact = exact;
  }
  return measured;
}

double Share(double drawn, double exact) { return exact == 0 ? 0 : std::abs(drawn / exact - 1); }

std::vector<DrawnDeparture> DrawnDepartures(const FigureNumbers& numbers, const Figure& figure) {
  std::vector<DrawnDeparture> departures;
  for (const OrderNumbers& order : numbers.orders) {
    if (!order.exact) continue;
    const bool far = std::any_of(numbers.departures.begin(), numbers.departures.end(),
                                 [&](const LengthDeparture& d) { return d.order == order.order; });
    for (const bool area : {false, true}) {
      const double drawn = area ? order.area : order.perimeter;
      const double exact = area ? order.exact->area : order.exact->perimeter;
      if (Share(drawn, exact) <= kDrawnDepartureShare) continue;
      departures.push_back({order.order, area, drawn, exact, figure.sideLengths[static_cast<std::size_t>(order.order)],
                            order.exact->segmentLength, far});
    }
  }
  return departures;
}

// Within this share two numbers worked out in real numbers are the same.
constexpr double kSameShare = 1e-6;

bool Same(double a, double b) { return std::abs(a - b) <= kSameShare * std::max(std::abs(a), std::abs(b)); }

// The added areas of the exact orders, order 2's on, each the ratio times the
// one before: the limit is the sum of the series.
std::optional<AreaLimit> AreaLimitOf(const FigureNumbers& numbers) {
  const std::vector<OrderNumbers>& orders = numbers.orders;
  // The series is derived for copies that add their bumps side by side:
  // where they overlap, nothing is proven.
  if (numbers.firstOverlapOrder) return std::nullopt;
  if (orders.size() < 2 || !orders[0].exact || orders[0].exact->area <= 0) return std::nullopt;
  const double first = orders[0].exact->area;
  AreaLimit limit;
  limit.ratio = numbers.baseSegments / (numbers.span * numbers.span);
  const double added = orders[1].exact->area - first;
  if (std::abs(added) <= kSameShare * first) {
    limit.value = first;
  } else {
    if (limit.ratio >= 1) return std::nullopt;
    for (std::size_t i = 2; i < orders.size(); ++i) {
      const double expected = added * std::pow(limit.ratio, static_cast<double>(i - 1));
      if (!Same(orders[i].exact->area - orders[i - 1].exact->area, expected)) return std::nullopt;
    }
    limit.value = first + added / (1 - limit.ratio);
  }
  limit.ofOrder1 = limit.value / first;
  limit.fraction = FractionText(limit.ofOrder1);
  return limit;
}

// The visible length's growth into the last order measured, where some
// order traces a segment twice and so shows less than its perimeter.
std::optional<double> VisibleLengthFactor(const std::vector<OrderNumbers>& orders) {
  const bool tracedTwice = std::any_of(orders.begin(), orders.end(), [](const OrderNumbers& order) {
    return order.exact && order.exact->distinctSegments < order.segments;
  });
  if (!tracedTwice || orders.size() < 2) return std::nullopt;
  const OrderNumbers& last = orders.back();
  const OrderNumbers& before = orders[orders.size() - 2];
  if (!last.exact || !before.exact || before.exact->visibleLength <= 0) return std::nullopt;
  return last.exact->visibleLength / before.exact->visibleLength;
}

void AddLaws(FigureNumbers& numbers) {
  // A base model that ends where it starts scales nothing: no law to give.
  if (!(numbers.span > kShortestSpan)) {
    numbers.perimeterFactor = std::numeric_limits<double>::quiet_NaN();
    return;
  }
  numbers.perimeterFactor = numbers.baseSegments / numbers.span;
  if (std::abs(numbers.span - std::round(numbers.span)) < kWholeSpanTolerance) {
    numbers.perimeterFactorFraction = FractionText(numbers.perimeterFactor);
  }
  numbers.visibleLengthFactor = VisibleLengthFactor(numbers.orders);
  numbers.areaLimit = AreaLimitOf(numbers);
}

}  // namespace

bool IsBuiltIn(const Figure& figure, int number) {
  static const FigureCatalogue builtIn = BuiltInCatalogue().catalogue;
  return figure == builtIn.figures[static_cast<std::size_t>(number)];
}

namespace {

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
    if (std::abs(static_cast<double>(length) - expected) > kLengthDepartureShare * std::abs(expected)) {
      departures.push_back({order, length, previous, expected});
    }
  }
  return departures;
}

}  // namespace

std::optional<std::string> FractionText(double value) {
  // Few enough denominators that a number close to one by chance is not taken.
  constexpr int kLargestDenominator = 100;
  constexpr double kFractionShare = 1e-9;
  for (int denominator = 1; denominator <= kLargestDenominator; ++denominator) {
    const double numerator = std::round(value * denominator);
    if (std::abs(numerator) > 1e9 ||
        std::abs(numerator / denominator - value) > kFractionShare * std::max(1.0, std::abs(value))) {
      continue;
    }
    const auto whole = static_cast<long long>(numerator);
    return denominator == 1 ? std::to_string(whole) : std::to_string(whole) + "/" + std::to_string(denominator);
  }
  return std::nullopt;
}

FigureNumbers NumbersOfFigure(const FigureCatalogue& catalogue, int number) {
  std::vector<WalkPoint> none;
  return NumbersOfFigure(catalogue, number, 0, none);
}

FigureNumbers NumbersOfFigure(const FigureCatalogue& catalogue, int number, int recordedOrder,
                              std::vector<WalkPoint>& walk, bool drawnAreas) {
  walk.clear();
  const Figure& figure = catalogue.figures[static_cast<std::size_t>(number)];
  FigureNumbers numbers;
  numbers.figure = number;
  numbers.sides = figure.repeatLimit + 1;
  numbers.baseSegments = figure.segmentCount;
  numbers.span = BaseModelSpan(figure);
  numbers.dimensionFormula = "log " + std::to_string(numbers.baseSegments) + " / log " + NumberText(numbers.span);
  const auto program = ProgramWithCatalogue(catalogue);
  for (int order = 1; order <= figure.orderCount; ++order) {
    if (SegmentsPerDrawing(figure, order) > kMostSegmentsToMeasure) {
      numbers.firstUnmeasuredOrder = order;
      break;
    }
    MeasuredOrder measured =
        MeasureOrder(*program, figure, numbers.span, number, order, order == recordedOrder ? &walk : nullptr,
                     drawnAreas);
    if (measured.shape.overlaps && !numbers.firstOverlapOrder) numbers.firstOverlapOrder = order;
    if (!measured.shape.areaMeasured) {
      numbers.firstUnmeasuredOrder = order;
      numbers.unmeasuredForStacking = true;
      break;
    }
    if (measured.shape.touches && !numbers.firstTouchOrder) numbers.firstTouchOrder = order;
    numbers.orders.push_back(std::move(measured.numbers));
  }
  // A base model no longer than one segment end to end makes nothing smaller
  // order after order: no dimension to give. One of no segments has a
  // formula that is not a number.
  if (numbers.span > 1 + kWholeSpanTolerance || numbers.baseSegments < 1) {
    numbers.dimension = std::log(static_cast<double>(numbers.baseSegments)) / std::log(numbers.span);
    numbers.dimensionIsUpperBound = numbers.firstOverlapOrder.has_value();
  }
  AddRatios(numbers.orders);
  numbers.departures = LengthDepartures(figure, numbers.span);
  numbers.builtIn = IsBuiltIn(figure, number);
  numbers.drawnDepartures = DrawnDepartures(numbers, figure);
  AddLaws(numbers);
  return numbers;
}

std::optional<int> FirstOverlappingOrder(const FigureCatalogue& catalogue, int number, int lastOrder) {
  const Figure& figure = catalogue.figures[static_cast<std::size_t>(number)];
  const double span = BaseModelSpan(figure);
  const auto program = ProgramWithCatalogue(catalogue);
  for (int order = 1; order <= std::min(lastOrder, static_cast<int>(figure.orderCount)); ++order) {
    if (SegmentsPerDrawing(figure, order) > kMostSegmentsToMeasure) break;
    const WalkShape shape = MeasureOrder(*program, figure, span, number, order).shape;
    if (shape.overlaps) return order;
    if (!shape.areaMeasured) break;
  }
  return std::nullopt;
}

}  // namespace fractales
