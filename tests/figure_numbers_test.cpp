// The numbers of the figures against what a student works out by hand: the
// segments, the perimeter, the area of the plain polygon and of the first
// refinement, the similarity dimension of each base model, and the one side
// length of the catalogue that does not follow the span.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "lesson/loaded_catalogue.h"
#include "lesson/figure_numbers.h"
#include "lesson/traced_figure.h"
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
  EXPECT_NEAR(numbers.dimension, 1.2619, 0.00005);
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
    EXPECT_NEAR(numbers.dimension, std::log(c.baseSegments) / std::log(c.span), 1e-12);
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
      EXPECT_EQ(order.segments, testing::kDocumentedSegments[static_cast<std::size_t>(figure)]
                                                           [static_cast<std::size_t>(order.order)]);
    }
  }
  // The area comes from the very points the tracer reached.
  const FigureDrawing drawing = DrawFigureForExport(BuiltInCatalogue().catalogue, 3, 4, 4);
  EXPECT_EQ(NumbersOfFigure(Catalogue(), 3).orders[3].area, EnclosedArea(drawing.walks.front().points));
}

TEST(FigureNumbers, ShoelaceOfSimpleShapes) {
  EXPECT_EQ(EnclosedArea({{0, 0}, {4, 0}, {4, 3}}), 6.0);
  EXPECT_EQ(EnclosedArea({{0, 0}, {0, 3}, {4, 3}, {4, 0}, {0, 0}}), 12.0);  // either way round, closed or not
  EXPECT_EQ(EnclosedArea({{1, 1}, {2, 2}}), 0.0);
}

}  // namespace
}  // namespace fractales
