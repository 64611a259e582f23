// The shape of the figures' walks and the area they enclose, against a
// second method written here: the drawn walk's directions put back on the
// lattice of its turns, and the winding number counted cell by cell of the
// triangular tiling (a ray from each cell's centre, crossings counted with
// their sign), in whole numbers. Beside it small walks worked out by hand and
// the values a teacher measured for figure 4.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>
#include <set>
#include <utility>
#include <vector>

#include "lesson/design/figure_design.h"
#include "lesson/design/figure_link.h"
#include "lesson/numbers/figure_numbers.h"
#include "lesson/numbers/lesson_statements.h"
#include "lesson/numbers/walk_shape.h"
#include "lesson/tracing/loaded_catalogue.h"
#include "lesson/tracing/traced_figure.h"

namespace fractales {
namespace {

const FigureCatalogue& Catalogue() {
  static const FigureCatalogue catalogue = BuiltInCatalogue().catalogue;
  return catalogue;
}

using Cell = std::pair<std::int64_t, std::int64_t>;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// What the count over the cells finds of a walk on the lattice.
struct CellCount {
  std::int64_t cellsEnclosed = 0;  // triangles (half a lattice rhombus or square) with a winding number
  std::int64_t mostWinding = 0;    // the largest |winding number|
  bool positive = false, negative = false;
  std::int64_t distinctSegments = 0;
  bool pointVisitedTwice = false;
};

// The lattice's cells are the triangles (i, j), (i+1, j), (i, j+1) and
// (i+1, j), (i+1, j+1), (i, j+1), whose centres stand at heights j + 1/3 and
// j + 2/3. A ray from a centre towards growing i crosses the walk's steps
// that change j: each step up counts +1, each step down -1. Positions are in
// thirds, where no crossing ever falls on a centre.
CellCount CountCells(const std::vector<Cell>& walk) {
  CellCount count;
  // band j, height (1 or 2 thirds) -> crossings: position in thirds, sign
  std::map<std::pair<std::int64_t, int>, std::vector<std::pair<std::int64_t, int>>> crossings;
  std::set<std::pair<Cell, Cell>> segments;
  for (std::size_t k = 0; k + 1 < walk.size(); ++k) {
    const Cell a = walk[k], b = walk[k + 1];
    segments.insert(std::minmax(a, b));
    if (a.second == b.second) continue;
    const Cell low = a.second < b.second ? a : b, high = a.second < b.second ? b : a;
    const int sign = a.second < b.second ? 1 : -1;
    for (const int third : {1, 2}) {
      // Along the step from low to high, a third or two of the way up.
      const std::int64_t position = 3 * low.first + (high.first - low.first) * third;
      crossings[{low.second, third}].push_back({position, sign});
    }
  }
  count.distinctSegments = static_cast<std::int64_t>(segments.size());
  for (auto& [band, list] : crossings) {
    std::sort(list.begin(), list.end());
    const int centre = band.second;  // centres at 3i + 1 (lower triangles) or 3i + 2 (upper)
    std::int64_t winding = 0;        // of the centres right of the crossing at hand
    for (const auto& crossing : list) winding += crossing.second;
    for (std::size_t k = 0; k + 1 < list.size(); ++k) {
      winding -= list[k].second;
      if (winding == 0) continue;
      // The centres 3i + centre strictly between the two crossings.
      const std::int64_t first = FloorDiv(list[k].first - centre, 3) + 1;
      const std::int64_t last = FloorDiv(list[k + 1].first - centre - 1, 3);
      if (last < first) continue;
      count.cellsEnclosed += last - first + 1;
      count.mostWinding = std::max(count.mostWinding, std::abs(winding));
      (winding > 0 ? count.positive : count.negative) = true;
    }
  }
  std::vector<Cell> vertices(walk.begin(), walk.end() - 1);  // the walk closes on its start
  std::sort(vertices.begin(), vertices.end());
  count.pointVisitedTwice = std::adjacent_find(vertices.begin(), vertices.end()) != vertices.end();
  return count;
}

// The triangles of the tiling whose centre the walk winds round, found the
// slow way: the winding number of each centre in the walk's box, from every
// step of the walk (a step crossing the centre's height to its right counts
// +1 going up, -1 going down), in thirds of a step.
std::int64_t TrianglesWoundRound(const std::vector<Cell>& walk) {
  std::int64_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  for (const Cell& c : walk) x0 = std::min(x0, c.first), x1 = std::max(x1, c.first), y0 = std::min(y0, c.second), y1 = std::max(y1, c.second);
  const auto winding = [&walk](std::int64_t px, std::int64_t py) {
    int w = 0;
    for (std::size_t k = 0; k + 1 < walk.size(); ++k) {
      const std::int64_t ax = 3 * walk[k].first, ay = 3 * walk[k].second;
      const std::int64_t bx = 3 * walk[k + 1].first, by = 3 * walk[k + 1].second;
      const std::int64_t side = (bx - ax) * (py - ay) - (px - ax) * (by - ay);
      if (ay <= py && by > py && side > 0) ++w;
      if (ay > py && by <= py && side < 0) --w;
    }
    return w;
  };
  std::int64_t wound = 0;
  for (std::int64_t i = x0 - 1; i <= x1; ++i) {
    for (std::int64_t j = y0 - 1; j <= y1; ++j) {
      wound += winding(3 * i + 1, 3 * j + 1) != 0;
      wound += winding(3 * i + 2, 3 * j + 2) != 0;
    }
  }
  return wound;
}

struct Lattice {
  int turn;           // 60 or 90 degrees
  double cellArea;    // square steps in one triangle of the count
};

// The drawn walk's steps by their directions, put on the lattice: axes along
// 0 and 60 degrees for turns of 60, along 0 and 90 for turns of 90.
std::vector<Cell> OnLattice(const std::vector<PointF>& points, const Lattice& lattice) {
  std::vector<Cell> walk{{0, 0}};
  const double axis = lattice.turn * std::numbers::pi / 180;
  for (std::size_t k = 0; k + 1 < points.size(); ++k) {
    const double dx = double{points[k + 1].x} - points[k].x, dy = double{points[k + 1].y} - points[k].y;
    const double angle = std::round(std::atan2(dy, dx) / axis) * axis;
    // (cos, sin) = a (1, 0) + b (cos axis, sin axis)
    const double b = std::sin(angle) / std::sin(axis), a = std::cos(angle) - b * std::cos(axis);
    walk.push_back({walk.back().first + std::llround(a), walk.back().second + std::llround(b)});
  }
  return walk;
}

struct FigureCase {
  int figure;
  Lattice lattice;
  double span;
};
const FigureCase kFigures[] = {
    {1, {90, 0.5}, 6},
    {2, {60, std::numbers::sqrt3 / 4}, 3},
    {3, {90, 0.5}, 3},
    {4, {60, std::numbers::sqrt3 / 4}, 3},
    {5, {90, 0.5}, 4},
    {6, {60, std::numbers::sqrt3 / 4}, 3},
};

TEST(WalkShape, EveryOrderAgainstTheWindingNumberCountedCellByCell) {
  for (const FigureCase& c : kFigures) {
    const FigureNumbers numbers = NumbersOfFigure(Catalogue(), c.figure);
    for (const OrderNumbers& order : numbers.orders) {
      SCOPED_TRACE("figure " + std::to_string(c.figure) + ", order " + std::to_string(order.order));
      const FigureDrawing drawing = DrawFigureForExport(Catalogue(), c.figure, order.order, order.order);
      const std::vector<Cell> walk = OnLattice(drawing.walks.front().points, c.lattice);
      ASSERT_EQ(walk.back(), walk.front());
      const CellCount count = CountCells(walk);
      const double step = Catalogue().figures[static_cast<std::size_t>(c.figure)].sideLengths[1] /
                          std::pow(c.span, order.order - 1);
      const double enclosed = static_cast<double>(count.cellsEnclosed) * c.lattice.cellArea * step * step;
      ASSERT_TRUE(order.exact.has_value());
      EXPECT_NEAR(order.exact->area, enclosed, enclosed * 1e-9);
      EXPECT_EQ(order.exact->distinctSegments, count.distinctSegments);
      EXPECT_NEAR(order.exact->visibleLength, static_cast<double>(count.distinctSegments) * step, step * 1e-6);
      const bool overlaps =
          count.mostWinding > 1 || (count.positive && count.negative) || count.distinctSegments < order.segments;
      EXPECT_EQ(order.exact->overlaps, overlaps);
      EXPECT_EQ(order.exact->touches, count.pointVisitedTwice && !overlaps);
      EXPECT_EQ(order.exact->simple, !count.pointVisitedTwice);
      if (overlaps) {
        EXPECT_GT(order.exact->shoelaceArea, order.exact->area * 1.01);
      } else {
        EXPECT_NEAR(order.exact->shoelaceArea, order.exact->area, order.exact->area * 1e-9);
      }
    }
  }
}

// Closed random walks on both lattices, crossing, retracing and winding
// round many times, against the count over the cells (itself checked against
// the winding number of every cell's centre): the enclosed area and whether
// the walk overlaps. Clipper's union miscounts some of these (the triangular
// walk 199 by two triangles), which is why a walk on a lattice is swept.
TEST(WalkShape, RandomClosedLatticeWalksAgainstTheCountOverTheCells) {
  struct LatticeCase {
    const char* name;
    std::vector<int> turns;
    std::vector<Cell> steps;  // by heading, in the count's coordinates
    double cellArea;
  };
  const LatticeCase lattices[] = {
      {"square", {90, -90}, {{1, 0}, {0, 1}, {-1, 0}, {0, -1}}, 0.5},
      {"triangular", {60, -60}, {{1, 0}, {0, 1}, {-1, 1}, {-1, 0}, {0, -1}, {1, -1}}, std::numbers::sqrt3 / 4},
  };
  std::uint32_t seed = 12345;
  const auto next = [&seed](std::uint32_t below) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % below;
  };
  for (const LatticeCase& lattice : lattices) {
    const WalkGrid grid = lattice.turns.front() == 90 ? WalkGrid::ForTurns({90, -90}) : WalkGrid::ForTurns({60, -60});
    int overlapping = 0;
    for (int trial = 0; trial < 300; ++trial) {
      SCOPED_TRACE(std::string(lattice.name) + " walk " + std::to_string(trial));
      std::vector<Cell> walk{{0, 0}};
      const std::uint32_t length = 3 + next(60);
      for (std::uint32_t k = 0; k < length; ++k) {
        const Cell step = lattice.steps[next(static_cast<std::uint32_t>(lattice.steps.size()))];
        walk.push_back({walk.back().first + step.first, walk.back().second + step.second});
      }
      // Home along the first axis, then the second.
      while (walk.back().first != 0) walk.push_back({walk.back().first + (walk.back().first < 0 ? 1 : -1), walk.back().second});
      while (walk.back().second != 0) walk.push_back({walk.back().first, walk.back().second + (walk.back().second < 0 ? 1 : -1)});
      std::vector<GridPoint> points;
      for (const Cell& cell : walk) points.push_back({cell.first, cell.second});
      const WalkShape shape = ShapeOfWalk(points, grid);
      const CellCount count = CountCells(walk);
      ASSERT_EQ(count.cellsEnclosed, TrianglesWoundRound(walk));
      const bool overlaps = count.mostWinding > 1 || (count.positive && count.negative) ||
                            count.distinctSegments < static_cast<std::int64_t>(walk.size() - 1);
      overlapping += overlaps;
      EXPECT_EQ(shape.overlaps, overlaps);
      EXPECT_EQ(shape.distinctSegments, count.distinctSegments);
      if (overlaps) {
        EXPECT_NEAR(shape.enclosedArea, static_cast<double>(count.cellsEnclosed) * lattice.cellArea, 1e-9);
      }
    }
    // Most of them overlap, some do not.
    EXPECT_GT(overlapping, 150);
    EXPECT_LT(overlapping, 300);
  }
}

// Figure 4 overlaps itself from order 3 on, figures 3 and 6 only touch
// themselves at corners (from orders 3 and 2), the others are simple.
TEST(WalkShape, WhichFiguresTouchAndWhichOverlap) {
  struct Case {
    int figure;
    std::optional<int> firstTouch, firstOverlap;
  };
  const Case cases[] = {{1, {}, {}}, {2, {}, {}}, {3, 3, {}}, {4, {}, 3}, {5, {}, {}}, {6, 2, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE("figure " + std::to_string(c.figure));
    const FigureNumbers numbers = NumbersOfFigure(Catalogue(), c.figure);
    EXPECT_EQ(numbers.firstTouchOrder, c.firstTouch);
    EXPECT_EQ(numbers.firstOverlapOrder, c.firstOverlap);
    EXPECT_EQ(FirstOverlappingOrder(Catalogue(), c.figure, 9), c.firstOverlap);
    EXPECT_EQ(numbers.dimensionIsUpperBound, c.firstOverlap.has_value());
    for (const OrderNumbers& order : numbers.orders) {
      const bool touches = c.firstTouch && order.order >= *c.firstTouch;
      const bool overlaps = c.firstOverlap && order.order >= *c.firstOverlap;
      EXPECT_EQ(order.exact->touches, touches) << "order " << order.order;
      EXPECT_EQ(order.exact->overlaps, overlaps) << "order " << order.order;
      EXPECT_EQ(order.exact->simple, !touches && !overlaps) << "order " << order.order;
    }
  }
  // Asked only up to order 2, figure 4 has not overlapped yet.
  EXPECT_EQ(FirstOverlappingOrder(Catalogue(), 4, 2), std::nullopt);
}

TEST(WalkShape, FigureFourEnclosesWhatWasMeasuredAndHasNoAreaLimit) {
  const double enclosed[] = {25980.8, 43301.3, 52923.8, 57841.9, 60241.6, 61379.4};
  const std::int64_t distinct[] = {6, 42, 246, 1374, 7554, 41298};
  const FigureNumbers numbers = NumbersOfFigure(Catalogue(), 4);
  ASSERT_EQ(numbers.orders.size(), 6u);
  for (std::size_t i = 0; i < 6; ++i) {
    const OrderNumbers& order = numbers.orders[i];
    SCOPED_TRACE("order " + std::to_string(order.order));
    EXPECT_NEAR(order.exact->area, enclosed[i], enclosed[i] * 0.001);
    EXPECT_EQ(order.exact->distinctSegments, distinct[i]);
    // The drawn walk takes the same turns with the catalogue's length: it
    // encloses the exact area in the ratio of the two lengths squared.
    const double scale = order.segmentLength / order.exact->segmentLength;
    EXPECT_NEAR(order.area, order.exact->area * scale * scale, order.area * 1e-4);
  }
  // At order 6 the shoelace sum counts the overlapped parts many times over.
  EXPECT_NEAR(numbers.orders[5].exact->shoelaceArea, 81738.5, 0.1);
  EXPECT_FALSE(numbers.areaLimit.has_value());
  EXPECT_TRUE(AreaTerm(numbers, Language::kEnglish).Empty());
  ASSERT_TRUE(numbers.dimension.has_value());
  EXPECT_NEAR(*numbers.dimension, std::log(7.0) / std::log(3.0), 1e-12);
  EXPECT_TRUE(numbers.dimensionIsUpperBound);
  // What is seen grows by less than the 7/3 of the length traced.
  ASSERT_TRUE(numbers.visibleLengthFactor.has_value());
  EXPECT_NEAR(*numbers.visibleLengthFactor, 41298.0 / 7554 / 3, 1e-9);
}

TEST(WalkShape, TheSnowflakeKeepsItsLaws) {
  const FigureNumbers numbers = NumbersOfFigure(Catalogue(), 2);
  for (const OrderNumbers& order : numbers.orders) {
    EXPECT_EQ(order.exact->area, order.exact->shoelaceArea);
    EXPECT_EQ(order.area, order.shoelaceArea);
    EXPECT_EQ(order.exact->distinctSegments, order.segments);
  }
  EXPECT_EQ(numbers.perimeterFactorFraction, "4/3");
  ASSERT_TRUE(numbers.areaLimit.has_value());
  EXPECT_EQ(numbers.areaLimit->fraction, "8/5");
  EXPECT_FALSE(numbers.dimensionIsUpperBound);
  EXPECT_FALSE(numbers.visibleLengthFactor.has_value());
}

// Small walks on the square lattice, worked out by hand.
TEST(WalkShape, SmallWalksByHand) {
  struct Case {
    const char* name;
    std::vector<GridPoint> points;
    bool simple, overlaps, touches;
    std::int64_t distinct;
    double visible, enclosed, shoelace;
  };
  const std::vector<GridPoint> square{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
  std::vector<GridPoint> twice = square;
  twice.insert(twice.end(), square.begin() + 1, square.end());
  const Case cases[] = {
      {"a square", square, true, false, false, 4, 4, 1, 1},
      {"a square twice round", twice, false, true, false, 4, 4, 1, 2},
      // Two squares meeting at a corner, the same way round: a touch.
      {"two squares touching",
       {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 1}, {0, 1}, {0, 0}},
       false, false, true, 8, 8, 2, 2},
      // A figure eight: the second square goes the other way round.
      {"a figure eight",
       {{0, 0}, {1, 0}, {1, 1}, {1, 2}, {2, 2}, {2, 1}, {1, 1}, {0, 1}, {0, 0}},
       false, true, false, 8, 8, 2, 0},
      // Out and back along one side of a square.
      {"a square with a spur",
       {{0, 0}, {1, 0}, {2, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}},
       false, true, false, 5, 5, 1, 1},
      // A rectangle of 2 by 1 whose walk crosses its middle twice.
      {"a square crossed through",
       {{0, 0}, {1, 0}, {1, 1}, {1, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 1}, {0, 0}},
       false, true, false, 7, 7, 2, 2},
  };
  const WalkGrid grid = WalkGrid::ForTurns({90, -90});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const WalkShape shape = ShapeOfWalk(c.points, grid);
    EXPECT_EQ(shape.simple, c.simple);
    EXPECT_EQ(shape.overlaps, c.overlaps);
    EXPECT_EQ(shape.touches, c.touches);
    EXPECT_EQ(shape.distinctSegments, c.distinct);
    EXPECT_DOUBLE_EQ(shape.visibleLength, c.visible);
    EXPECT_DOUBLE_EQ(shape.enclosedArea, c.enclosed);
    EXPECT_DOUBLE_EQ(shape.shoelaceArea, c.shoelace);
  }
}

TEST(WalkShape, GridsByTheTurns) {
  EXPECT_EQ(WalkGrid::ForTurns({-90, 90, 0}).kind(), WalkGrid::Kind::kSquare);
  EXPECT_EQ(WalkGrid::ForTurns({180}).kind(), WalkGrid::Kind::kSquare);
  EXPECT_EQ(WalkGrid::ForTurns({120, -60, 0}).kind(), WalkGrid::Kind::kTriangular);
  EXPECT_EQ(WalkGrid::ForTurns({120, 80, -160}).kind(), WalkGrid::Kind::kFine);
  // On the fine grid a step keeps its length to 2^-20 and opposite headings
  // step exactly back.
  const WalkGrid fine = WalkGrid::ForTurns({80});
  for (const int heading : {0, 80, 160, -80, 250, 359}) {
    const GridPoint step = fine.StepAt(heading), back = fine.StepAt(heading + 180);
    EXPECT_EQ(back.x, -step.x);
    EXPECT_EQ(back.y, -step.y);
    const double radians = heading * std::numbers::pi / 180;
    EXPECT_NEAR(static_cast<double>(step.x) / fine.UnitsPerStep(), std::cos(radians), 1e-6);
    EXPECT_NEAR(static_cast<double>(step.y) / fine.UnitsPerStep(), std::sin(radians), 1e-6);
  }
}

// A design whose bumps cross their neighbours: 80 degrees out, 160 back.
TEST(WalkShape, ADesignWhoseCopiesCrossIsFoundOverlapping) {
  const FigureDesign bump{6, 3, 80, -160, {0, 1, 3, 1}};
  const Checked<FigureDesign> design = ParseFigureLink(FigureLinkValue(bump));
  ASSERT_TRUE(design.ok()) << design.failure().message;
  const FigureCatalogue catalogue = DesignedCatalogue(*design);
  const std::optional<int> first = FirstOverlappingOrder(catalogue, design->figure, 4);
  ASSERT_TRUE(first.has_value());
  const FigureNumbers numbers = NumbersOfFigure(catalogue, design->figure);
  EXPECT_EQ(numbers.firstOverlapOrder, first);
  const OrderNumbers& order = numbers.orders[static_cast<std::size_t>(*first - 1)];
  EXPECT_TRUE(order.exact->overlaps);
  EXPECT_FALSE(order.exact->simple);
  EXPECT_FALSE(numbers.areaLimit.has_value());
  // The polygon of order 1 is a plain triangle.
  EXPECT_TRUE(numbers.orders[0].exact->simple);
  const double side = catalogue.figures[static_cast<std::size_t>(design->figure)].sideLengths[1];
  EXPECT_NEAR(numbers.orders[0].exact->area, std::numbers::sqrt3 / 4 * side * side, side * side * 1e-6);
}

// Bumps folded back on themselves pile their copies up order after order: the
// orders whose segments lie too thickly for Clipper are not measured, and
// the notes say so, rather than the lesson working for minutes.
TEST(WalkShape, WalksTooCrowdedToWorkOutAreLeftUnmeasured) {
  struct Case {
    const char* name;
    FigureDesign design;
  };
  const Case cases[] = {
      {"a bump of 120 degrees, one segment end to end", {6, 3, 120, -240, {0, 1, 3, 1}}},
      {"a bump folded back to 175 degrees", {6, 3, 175, -350, {0, 1, 3, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FigureCatalogue catalogue = DesignedCatalogue(c.design);
    const FigureNumbers numbers = NumbersOfFigure(catalogue, 6);
    ASSERT_TRUE(numbers.firstUnmeasuredOrder.has_value());
    EXPECT_TRUE(numbers.unmeasuredForStacking);
    EXPECT_EQ(numbers.orders.size(), static_cast<std::size_t>(*numbers.firstUnmeasuredOrder - 1));
    ASSERT_TRUE(numbers.firstOverlapOrder.has_value());
    EXPECT_FALSE(numbers.areaLimit.has_value());
    for (const OrderNumbers& order : numbers.orders) {
      EXPECT_TRUE(std::isfinite(order.area)) << order.order;
      EXPECT_GE(order.area, 0) << order.order;
    }
  }
}

// The drawn enclosed area, for a walk in single precision: a figure eight
// of two 3 x 3 squares encloses 18 whatever its shoelace sum (0).
TEST(WalkShape, EnclosedAreaOfPointsInSinglePrecision) {
  const std::vector<PointF> eight{{0, 0}, {3, 0}, {3, 3}, {3, 6}, {6, 6}, {6, 3}, {3, 3}, {0, 3}};
  EXPECT_DOUBLE_EQ(EnclosedArea(eight).value(), 18.0);
  EXPECT_DOUBLE_EQ(ShoelaceArea(eight), 0.0);
  const std::vector<PointF> far{{1000.25f, 0}, {1003.25f, 0}, {1003.25f, 0.5f}};
  EXPECT_NEAR(EnclosedArea(far).value(), 0.75, 1e-6);
}

}  // namespace
}  // namespace fractales
