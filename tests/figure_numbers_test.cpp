// The numbers of the figures against what a student works out by hand: the
// segments, the perimeter, the area of the plain polygon and of the first
// refinement, the similarity dimension of each base model, and the one side
// length of the catalogue that does not follow the span.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <numbers>

#include "lesson/tracing/loaded_catalogue.h"
#include "lesson/numbers/figure_numbers.h"
#include "lesson/numbers/lesson_statements.h"
#include "lesson/numbers/phrase.h"
#include "lesson/numbers/walk_shape.h"
#include "lesson/tracing/traced_figure.h"
#include "program/drawing/turtle.h"
#include "render_test_support.h"

namespace fractales {
namespace {

const FigureCatalogue& Catalogue() {
  static const FigureCatalogue catalogue = BuiltInCatalogue().catalogue;
  return catalogue;
}

float SideLength(int figure, int order) {
  return Catalogue().figures[static_cast<std::size_t>(figure)].sideLengths[static_cast<std::size_t>(order)];
}

// The coordinates are single floats of a few hundred pixels: an area is as
// good as a few of their last bits.
void ExpectAreaNear(double area, double byHand) { EXPECT_NEAR(area, byHand, byHand * 8 * FLT_EPSILON); }

TEST(FigureNumbers, SnowflakeFollowsTheFormulasByHand) {
  const FigureNumbers numbers = NumbersOfFigure(Catalogue(), 2);
  ASSERT_EQ(numbers.orders.size(), 7u);
  for (const OrderNumbers& order : numbers.orders) {
    SCOPED_TRACE("order " + std::to_string(order.order));
    const std::int64_t segments = 3 * static_cast<std::int64_t>(std::pow(4, order.order - 1));
    EXPECT_EQ(order.segments, segments);
    EXPECT_EQ(order.segmentLength, SideLength(2, order.order));
    EXPECT_DOUBLE_EQ(order.perimeter, static_cast<double>(segments) * SideLength(2, order.order));
  }
  const double sqrt3Over4 = std::sqrt(3.0) / 4;
  const double side1 = SideLength(2, 1);
  ExpectAreaNear(numbers.orders[0].area, sqrt3Over4 * side1 * side1);
  // Order 2: a triangle of three segments a side with a small triangle of one
  // segment on each of its sides.
  const double side2 = SideLength(2, 2);
  ExpectAreaNear(numbers.orders[1].area, sqrt3Over4 * (9 * side2 * side2 + 3 * side2 * side2));
  EXPECT_EQ(numbers.dimensionFormula, "log 4 / log 3");
  ASSERT_TRUE(numbers.dimension.has_value());
  EXPECT_NEAR(*numbers.dimension, 1.2619, 0.00005);
  EXPECT_FALSE(numbers.orders[0].perimeterRatio.has_value());
  EXPECT_FALSE(numbers.orders[0].areaRatio.has_value());
  EXPECT_DOUBLE_EQ(*numbers.orders[1].perimeterRatio, 4 * side2 / side1);
  EXPECT_NEAR(*numbers.orders[1].areaRatio, 12 * side2 * side2 / (side1 * side1), 16 * FLT_EPSILON);
}

TEST(FigureNumbers, PolygonsOfOrderOneAndAnAreaKeepingModel) {
  struct Case {
    int figure;
    double areaByHand;
  };
  const double hexagon = 3 * std::sqrt(3.0) / 2 * SideLength(4, 1) * SideLength(4, 1);
  const Case cases[] = {
      {1, double{SideLength(1, 1)} * SideLength(1, 1)},
      {3, double{SideLength(3, 1)} * SideLength(3, 1)},
      {4, hexagon},
      {5, double{SideLength(5, 1)} * SideLength(5, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("figure " + std::to_string(c.figure));
    ExpectAreaNear(NumbersOfFigure(Catalogue(), c.figure).orders[0].area, c.areaByHand);
  }
  // Figure 5's model takes as much area outside the side as it adds inside,
  // and its order 2 has exactly a quarter of order 1's side.
  const FigureNumbers five = NumbersOfFigure(Catalogue(), 5);
  ExpectAreaNear(five.orders[1].area, five.orders[0].area);
}

TEST(FigureNumbers, SimilarityDimensionOfEveryFigure) {
  struct Case {
    int figure;
    int baseSegments;
    int span;
    const char* formula;
  };
  const Case cases[] = {
      {1, 12, 6, "log 12 / log 6"}, {2, 4, 3, "log 4 / log 3"}, {3, 5, 3, "log 5 / log 3"},
      {4, 7, 3, "log 7 / log 3"},   {5, 8, 4, "log 8 / log 4"}, {6, 4, 3, "log 4 / log 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("figure " + std::to_string(c.figure));
    const FigureNumbers numbers = NumbersOfFigure(Catalogue(), c.figure);
    EXPECT_EQ(numbers.baseSegments, c.baseSegments);
    EXPECT_NEAR(numbers.span, c.span, 1e-12);
    EXPECT_EQ(numbers.dimensionFormula, c.formula);
    ASSERT_TRUE(numbers.dimension.has_value());
    EXPECT_NEAR(*numbers.dimension, std::log(c.baseSegments) / std::log(c.span), 1e-12);
  }
}

TEST(FigureNumbers, OnlyFigureFoursLastOrderDepartsFromTheSpan) {
  for (int figure = 1; figure <= kFigureCount; ++figure) {
    SCOPED_TRACE("figure " + std::to_string(figure));
    const FigureNumbers numbers = NumbersOfFigure(Catalogue(), figure);
    if (figure != 4) {
      EXPECT_TRUE(numbers.departures.empty());
      continue;
    }
    ASSERT_EQ(numbers.departures.size(), 1u);
    EXPECT_EQ(numbers.departures[0].order, 6);
    EXPECT_EQ(numbers.departures[0].length, 0.5f);
    EXPECT_NEAR(numbers.departures[0].expected, 1.23 / 3, 1e-6);
  }
}

TEST(FigureNumbers, SegmentsAreTheDocumentedOnesAndTheAreaIsTheWalksOwn) {
  for (int figure = 1; figure <= kFigureCount; ++figure) {
    const FigureNumbers numbers = NumbersOfFigure(Catalogue(), figure);
    for (const OrderNumbers& order : numbers.orders) {
      SCOPED_TRACE("figure " + std::to_string(figure) + ", order " + std::to_string(order.order));
      EXPECT_EQ(order.segments, test_support::kDocumentedSegments[static_cast<std::size_t>(figure)]
                                                           [static_cast<std::size_t>(order.order)]);
    }
  }
  // The area comes from the very points the tracer reached.
  const FigureDrawing drawing = DrawFigureForExport(BuiltInCatalogue().catalogue, 3, 4, 4);
  EXPECT_EQ(NumbersOfFigure(Catalogue(), 3).orders[3].area, ShoelaceArea(drawing.walks.front().points));
}

TEST(FigureNumbers, ShoelaceOfSimpleShapes) {
  // Where nothing overlaps, the enclosed area is the shoelace area.
  const auto enclosed = [](const std::vector<PointF>& points) { return EnclosedArea(points).value(); };
  using AreaOf = std::function<double(const std::vector<PointF>&)>;
  for (const AreaOf& area : {AreaOf(ShoelaceArea), AreaOf(enclosed)}) {
    EXPECT_EQ(area({{0, 0}, {4, 0}, {4, 3}}), 6.0);
    EXPECT_EQ(area({{0, 0}, {0, 3}, {4, 3}, {4, 0}, {0, 0}}), 12.0);  // either way round, closed or not
    EXPECT_EQ(area({{1, 1}, {2, 2}}), 0.0);
  }
}

// The ideal figure built the other way round from the tracer's odometer: each
// side replaced, recursively, by the base model's segments, each turned by
// the model's own directions and shortened by the span; directions summed
// outright, in long double. It agrees with the tracer's turns where the
// model's turns after the first add up to none, as in every built-in figure.
long double RecursiveIdealArea(const Figure& figure, double span, int order) {
  std::vector<int> directions{0};
  for (int i = 1; i < figure.segmentCount; ++i) {
    directions.push_back(directions.back() - TurnAngle(figure, figure.turnCodes[static_cast<std::size_t>(i)]));
  }
  const long double step = figure.sideLengths[1] / std::pow(static_cast<long double>(span), order - 1);
  long double x = 0, y = 0, twice = 0;
  const auto walk = [&](auto& self, long double heading, int depth) -> void {
    if (depth == 0) {
      const long double radians = heading * std::numbers::pi_v<long double> / 180;
      const long double nx = x + std::cos(radians) * step, ny = y + std::sin(radians) * step;
      twice += x * ny - nx * y;
      x = nx, y = ny;
      return;
    }
    for (const int direction : directions) self(self, heading + direction, depth - 1);
  };
  const int corner = TurnAngle(figure, figure.turnCodes[0]);
  for (int pass = 1; pass <= figure.repeatLimit + 1; ++pass) walk(walk, -static_cast<long double>(corner) * pass, order - 1);
  return std::abs(twice) / 2;
}

TEST(FigureNumbers, ExactValuesAreTheIdealFiguresBuiltRecursively) {
  for (int figure = 1; figure <= kFigureCount; ++figure) {
    const FigureNumbers numbers = NumbersOfFigure(Catalogue(), figure);
    const Figure& record = Catalogue().figures[static_cast<std::size_t>(figure)];
    for (const OrderNumbers& order : numbers.orders) {
      SCOPED_TRACE("figure " + std::to_string(figure) + ", order " + std::to_string(order.order));
      ASSERT_TRUE(order.exact.has_value());
      const double length = SideLength(figure, 1) / std::pow(numbers.span, order.order - 1);
      EXPECT_NEAR(order.exact->segmentLength, length, length * 1e-12);
      EXPECT_NEAR(order.exact->perimeter, static_cast<double>(order.segments) * length, order.exact->perimeter * 1e-12);
      // The shoelace sum: the area enclosed wherever the walk does not overlap itself.
      const double area = static_cast<double>(RecursiveIdealArea(record, numbers.span, order.order));
      EXPECT_NEAR(order.exact->shoelaceArea, area, area * 1e-9);
      if (!order.exact->overlaps) {
        EXPECT_NEAR(order.exact->area, area, area * 1e-9);
      }
    }
  }
}

TEST(FigureNumbers, SnowflakesAndTheMinkowskiIslandFollowTheirClosedForms) {
  const double side = SideLength(2, 1);
  const double triangle = std::sqrt(3.0) / 4 * side * side;
  struct Case {
    int figure;
    const char* limit;  // of order 1
    double (*area)(double triangle, int n);
  };
  const Case cases[] = {
      // The Koch snowflake: 3·4^(n−2) triangles of (1/9)^(n−1) are added at order n.
      {2, "8/5", [](double t, int n) { return t * (8.0 / 5 - 3.0 / 5 * std::pow(4.0 / 9, n - 1)); }},
      // The anti-snowflake takes them away.
      {6, "2/5", [](double t, int n) { return t * (2.0 / 5 + 3.0 / 5 * std::pow(4.0 / 9, n - 1)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("figure " + std::to_string(c.figure));
    const FigureNumbers numbers = NumbersOfFigure(Catalogue(), c.figure);
    for (const OrderNumbers& order : numbers.orders) {
      const double perimeter = 3 * side * std::pow(4.0 / 3, order.order - 1);
      EXPECT_NEAR(order.exact->perimeter, perimeter, perimeter * 1e-12) << "order " << order.order;
      EXPECT_NEAR(order.exact->area, c.area(triangle, order.order), triangle * 1e-12) << "order " << order.order;
    }
    EXPECT_EQ(numbers.perimeterFactorFraction, "4/3");
    ASSERT_TRUE(numbers.areaLimit.has_value());
    EXPECT_EQ(numbers.areaLimit->fraction, c.limit);
    EXPECT_NEAR(numbers.areaLimit->value, c.area(triangle, 1000), triangle * 1e-12);
  }
  // Order 6 of the snowflake: what the teacher worked out.
  EXPECT_NEAR(NumbersOfFigure(Catalogue(), 2).orders[5].exact->area, 99392.7, 0.05);
  const FigureNumbers five = NumbersOfFigure(Catalogue(), 5);
  for (const OrderNumbers& order : five.orders) {
    EXPECT_NEAR(order.exact->area, 250.0 * 250.0, 1e-6) << "order " << order.order;
  }
  EXPECT_EQ(five.areaLimit->fraction, "1");
  EXPECT_EQ(PlainText(AreaTerm(five, Language::kEnglish)), "A = A₁");
  EXPECT_EQ(five.perimeterFactorFraction, "2");
}

TEST(FigureNumbers, GeneralTermsAndNames) {
  const FigureNumbers two = NumbersOfFigure(Catalogue(), 2);
  EXPECT_EQ(PlainText(SegmentsTerm(two)), "N = 3·4ⁿ⁻¹");
  EXPECT_EQ(PlainText(PerimeterTerm(two, Language::kEnglish)), "P = P₁·(4/3)ⁿ⁻¹");
  EXPECT_EQ(PlainText(AreaTerm(two, Language::kEnglish)), "A = A₁·(8/5 − 3/5·(4/9)ⁿ⁻¹)");
  EXPECT_TRUE(two.builtIn);
  for (const OrderNumbers& order : two.orders) {
    EXPECT_EQ(std::to_string(3 * static_cast<long long>(std::pow(4, order.order - 1))), std::to_string(order.segments));
  }
  // A figure changed in a catalogue file is no longer the named curve.
  FigureCatalogue changed = Catalogue();
  changed.figures[2].sideLengths[2] = 130;
  EXPECT_FALSE(NumbersOfFigure(changed, 2).builtIn);
}

// Every drawn perimeter and area more than half a percent off the exact one
// has its note, and no other.
TEST(FigureNumbers, DeparturesFromTheExactValuesAreNamed) {
  for (int figure = 1; figure <= kFigureCount; ++figure) {
    const FigureNumbers numbers = NumbersOfFigure(Catalogue(), figure);
    std::size_t expected = 0;
    for (const OrderNumbers& order : numbers.orders) {
      expected += std::abs(order.perimeter / order.exact->perimeter - 1) > 0.005;
      expected += std::abs(order.area / order.exact->area - 1) > 0.005;
    }
    EXPECT_EQ(numbers.drawnDepartures.size(), expected) << "figure " << figure;
    for (const DrawnDeparture& departure : numbers.drawnDepartures) {
      EXPECT_EQ(departure.farLength, figure == 4 && departure.order == 6) << "figure " << figure;
    }
  }
}

TEST(FigureNumbers, FractionsOfSmallWholeNumbersOnly) {
  EXPECT_EQ(FractionText(1.6), "8/5");
  EXPECT_EQ(FractionText(4.0 / 3), "4/3");
  EXPECT_EQ(FractionText(-0.6), "-3/5");
  EXPECT_EQ(FractionText(2), "2");
  EXPECT_EQ(FractionText(std::sqrt(2.0)), std::nullopt);
  EXPECT_EQ(FractionText(std::log(7.0) / std::log(3.0)), std::nullopt);
}

}  // namespace
}  // namespace fractales
