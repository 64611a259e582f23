// Box counting and the ruler: boxes over the exact segments against a count by
// brute force, every placing against the placings marked one by one, the
// corner rule on hand-made walks, the fitted line through exact powers, and
// the ruler on walks whose steps are known.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <random>

#include "lesson/measurement/box_count.h"
#include "lesson/measurement/figure_dimension.h"
#include "lesson/measurement/measure_answer.h"
#include "lesson/measurement/ruler.h"
#include "lesson/numbers/figure_numbers.h"
#include "lesson/tracing/loaded_catalogue.h"

namespace fractales {
namespace {

const FigureCatalogue& Catalogue() {
  static const FigureCatalogue catalogue = BuiltInCatalogue().catalogue;
  return catalogue;
}

// Whether the segment a-b meets the closed box, by clipping the segment's
// parameter to each of the box's four sides in turn (Liang and Barsky).
bool SegmentMeetsBox(WalkPoint a, WalkPoint b, double left, double top, double right, double bottom) {
  double enter = 0, leave = 1;
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x - left, right - a.x, a.y - top, bottom - a.y};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) {
      enter = std::max(enter, t);
    } else {
      leave = std::min(leave, t);
    }
  }
  return enter <= leave;
}

// Every box of the grid tried against every segment.
std::int64_t BruteForceBoxes(const std::vector<WalkPoint>& walk, double size, WalkPoint origin) {
  double right = origin.x, bottom = origin.y;
  for (const WalkPoint& point : walk) right = std::max(right, point.x), bottom = std::max(bottom, point.y);
  const int columns = static_cast<int>((right - origin.x) / size) + 1;
  const int rows = static_cast<int>((bottom - origin.y) / size) + 1;
  std::int64_t count = 0;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const double left = origin.x + column * size, top = origin.y + row * size;
      for (std::size_t i = 1; i < walk.size(); ++i) {
        if (SegmentMeetsBox(walk[i - 1], walk[i], left, top, left + size, top + size)) {
          ++count;
          break;
        }
      }
    }
  }
  return count;
}

TEST(BoxCount, MatchesABruteForceCountOnSmallOrders) {
  struct Case {
    int figure, order;
    double size;
  };
  // Sizes from a third of the side down to below a segment, and sizes that
  // are no power of the span at all.
  const Case cases[] = {{2, 1, 100}, {2, 3, 42.2}, {2, 3, 14.07}, {2, 4, 7.3},  {2, 3, 3.1},  {4, 3, 33.3},
                        {4, 3, 11.1}, {4, 4, 5.5},  {5, 3, 15.6}, {5, 2, 9.9},  {3, 3, 21.7}, {1, 2, 20.1},
                        {6, 4, 13.3}, {1, 3, 4.2}};
  for (const Case& c : cases) {
    SCOPED_TRACE("figure " + std::to_string(c.figure) + " order " + std::to_string(c.order) + " size " +
                 std::to_string(c.size));
    const std::vector<WalkPoint> walk = IdealWalkOf(Catalogue(), c.figure, c.order);
    ASSERT_GT(walk.size(), 2u);
    const WalkBounds bounds = BoundsOf(walk);
    // Grids laid where no corner of the figure falls on a grid line, so a
    // closed box and a half-open one hold the same.
    for (const double shift : {0.6180339887, 0.2360679775, 0.9142135624}) {
      const WalkPoint origin{bounds.left - c.size * shift, bounds.top - c.size * (1 - shift * 0.7)};
      const std::optional<std::int64_t> counted = CountWalkBoxes(walk, c.size, origin, bounds);
      ASSERT_TRUE(counted);
      EXPECT_EQ(*counted, BruteForceBoxes(walk, c.size, origin)) << "shift " << shift;
    }
  }
}

TEST(BoxCount, TheBoxesShownAreTheLeastCountsAndEachMeetsASegment) {
  const std::vector<WalkPoint> walk = IdealWalkOf(Catalogue(), 4, 4);
  const MeasureAnswer answer = MeasureOrderBoxes(Catalogue(), 4, 4, Language::kEnglish);
  ASSERT_EQ(answer.boxes.size(), answer.counts.sizes.size());
  ASSERT_GE(answer.boxes.size(), 3u);
  for (std::size_t i = 0; i < answer.boxes.size(); ++i) {
    const OccupiedBoxes& boxes = answer.boxes[i];
    SCOPED_TRACE("size " + std::to_string(boxes.size));
    EXPECT_EQ(static_cast<std::int64_t>(boxes.cells.size()), answer.counts.counts[i]);
    // The grid lies along the figure's corners here, so a box may hold a
    // segment's end on its edge: met up to the walk's rounding.
    const double rounding = 1e-6 * boxes.size;
    for (const auto& [column, row] : boxes.cells) {
      const double left = boxes.origin.x + static_cast<double>(column) * boxes.size - rounding;
      const double top = boxes.origin.y + static_cast<double>(row) * boxes.size - rounding;
      const double side = boxes.size + 2 * rounding;
      bool met = false;
      for (std::size_t s = 1; s < walk.size() && !met; ++s) {
        met = SegmentMeetsBox(walk[s - 1], walk[s], left, top, left + side, top + side);
      }
      EXPECT_TRUE(met) << "box " << column << ", " << row;
    }
  }
  const nlohmann::json json = nlohmann::json::parse(MeasureAnswerJson(answer));
  EXPECT_EQ(json["sizes"].size(), answer.boxes.size());
  EXPECT_EQ(json["sizes"][0]["cells"].size(), 2 * answer.boxes[0].cells.size());
  EXPECT_EQ(json["shown"]["similarity"], "1.77");
}

TEST(BoxCount, ASegmentThroughACornerTakesTheBoxThatHoldsIt) {
  struct Case {
    const char* what;
    std::vector<WalkPoint> walk;
    std::int64_t boxes;
  };
  // Boxes of side 1 from (0, 0); a box holds its left and top edges.
  const Case cases[] = {
      {"along a row", {{0.5, 0.5}, {3.5, 0.5}}, 4},
      {"down the diagonal through two corners", {{0.5, 0.5}, {2.5, 2.5}}, 3},
      // x + y = 3 meets the corners (1, 2) and (2, 1), each the top left of its own box.
      {"up the other diagonal through two corners", {{0.5, 2.5}, {2.5, 0.5}}, 5},
      {"back up the first diagonal", {{2.5, 2.5}, {0.5, 0.5}}, 3},
      {"on a grid line, in the boxes below it", {{0.5, 1}, {2.5, 1}}, 3},
      // It reaches (2, 1) from below left and goes on along y = 1: the box above is never met.
      {"ending on a corner, then along its line", {{0.5, 3.5}, {2, 1}, {3.5, 1}}, 6},
      {"from a corner up and left, then along its line", {{2, 3}, {0.5, 0.5}, {0.5, 2.5}}, 6},
      {"a square's outline of side 3", {{0.5, 0.5}, {3.5, 0.5}, {3.5, 3.5}, {0.5, 3.5}, {0.5, 0.5}}, 12},
      {"one point", {{1.5, 1.5}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const WalkBounds bounds = BoundsOf(c.walk);
    EXPECT_EQ(CountWalkBoxes(c.walk, 1, WalkPoint{0, 0}, bounds), c.boxes);
  }
}

// Every placing's count at a size, each placing's grid marked on its own.
std::vector<std::int64_t> CountsPlacingByPlacing(const std::vector<WalkPoint>& walk, double size) {
  std::vector<std::int64_t> counts;
  for (int i = 0; i < kOffsetsPerAxis; ++i) {
    for (int j = 0; j < kOffsetsPerAxis; ++j) {
      counts.push_back(static_cast<std::int64_t>(WalkBoxesAt(walk, size, Placing{i, j}).cells.size()));
    }
  }
  return counts;
}

TEST(BoxCount, EverySizesLeastCountIsThatOfThePlacingsMarkedOneByOne) {
  struct Case {
    std::string what;
    std::vector<WalkPoint> walk;
    std::vector<double> sizes;
  };
  std::vector<Case> cases;
  // The figures' own walks, at sizes from above a segment to below it.
  for (const auto& [figure, order] : {std::pair{1, 3}, {2, 4}, {3, 3}, {4, 4}, {5, 3}, {6, 4}, {4, 2}}) {
    const std::vector<WalkPoint> walk = IdealWalkOf(Catalogue(), figure, order);
    const double width = BoundsOf(walk).Width();
    cases.push_back({"figure " + std::to_string(figure) + " order " + std::to_string(order), walk,
                     {width / 4, width / 9.7, width / 27, width / 81, width / 200}});
  }
  // Walks of unit and half steps with every corner on the quarter lines of
  // boxes of these sides: the segments run along lines and through corners.
  std::mt19937 random(37);
  for (int walkNumber = 0; walkNumber < 12; ++walkNumber) {
    std::vector<WalkPoint> walk{{0, 0}};
    const double step = walkNumber % 2 == 0 ? 1 : 0.5;
    for (int s = 0; s < 300; ++s) {
      const int dx = static_cast<int>(random() % 3) - 1, dy = static_cast<int>(random() % 3) - 1;
      walk.push_back({walk.back().x + dx * step, walk.back().y + dy * step});
    }
    cases.push_back({"lattice walk " + std::to_string(walkNumber), walk, {4, 2, 1, 0.5, 0.25}});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const BoxCounts counted = CountWalkBoxesAtSizes(c.walk, c.sizes);
    ASSERT_EQ(counted.sizes.size(), c.sizes.size());
    for (std::size_t k = 0; k < c.sizes.size(); ++k) {
      SCOPED_TRACE("size " + std::to_string(c.sizes[k]));
      const std::vector<std::int64_t> each = CountsPlacingByPlacing(c.walk, c.sizes[k]);
      const auto least = std::min_element(each.begin(), each.end());
      EXPECT_EQ(counted.counts[k], *least);
      const Placing placing = counted.placings[k];
      EXPECT_EQ(placing.i * kOffsetsPerAxis + placing.j, least - each.begin());
    }
  }
}

TEST(BoxCount, FitsTheLineThroughExactPowers) {
  // N = 5 s^-1.5 exactly: the slope is 1.5 and the fit perfect.
  BoxCounts counts;
  for (const double size : {64.0, 16.0, 4.0, 1.0}) {
    counts.sizes.push_back(size);
    counts.counts.push_back(std::llround(5 * std::pow(size, -1.5) * 4096));
  }
  FitDimension(counts);
  ASSERT_TRUE(counts.dimension);
  EXPECT_NEAR(*counts.dimension, 1.5, 1e-9);
  EXPECT_NEAR(*counts.r2, 1, 1e-12);
  const std::optional<LineFit> fit = FitLine({0, 1, 2, 3}, {1, 2, 2, 5});
  ASSERT_TRUE(fit);
  // By hand: mean x 1.5, mean y 2.5, Sxy = 6, Sxx = 5, Syy = 9.
  EXPECT_NEAR(fit->slope, 6.0 / 5, 1e-12);
  EXPECT_NEAR(fit->intercept, 2.5 - 1.5 * 6 / 5, 1e-12);
  EXPECT_NEAR(fit->r2, 36.0 / 45.0, 1e-12);
  EXPECT_FALSE(FitLine({2, 2}, {1, 3})) << "no slope through one size";
}

TEST(Ruler, StepsAlongWalksWhoseStepsAreKnown) {
  struct Case {
    const char* what;
    std::vector<WalkPoint> walk;
    double r, steps;
  };
  const std::vector<WalkPoint> square{{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}};
  const Case cases[] = {
      {"a line, with a third of a step left", {{0, 0}, {10, 0}}, 3, 3 + 1.0 / 3},
      {"a square by its side", square, 4, 4},
      {"a square by half its side", square, 2, 8},
      // From (0, 0) the first landing is (4, 3), 5 away; then (4, 8); 2 are left.
      {"a line bent at a right angle", {{0, 0}, {4, 0}, {4, 10}}, 5, 2 + 2 / 5.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(DividerSteps(c.walk, c.r), c.steps, 1e-9);
  }
}

}  // namespace
}  // namespace fractales
