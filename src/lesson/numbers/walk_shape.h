#pragma once
// The shape of a walk of equal steps, the way a lesson tells it: whether it
// is simple (no point visited twice), whether it overlaps itself (a segment
// traced twice, or a region enclosed more than once or either way round),
// whether it only touches itself at points, how many of its segments are
// distinct, the length of what is seen of it (the union of its segments), and
// the area it encloses: the region where its winding number is not zero,
// worked out by Clipper on whole coordinates. Where the walk does not
// overlap, that area is its shoelace area.

#include <cstdint>
#include <optional>
#include <vector>

#include "lesson/numbers/walk_grid.h"
#include "services/screen_geometry.h"

namespace fractales {

struct WalkShape {
  std::int64_t segments = 0;
  bool simple = true;     // no point visited twice
  bool overlaps = false;  // a segment traced twice, or a region enclosed twice or both ways round
  bool touches = false;   // a point visited twice, without overlapping
  std::int64_t distinctSegments = 0;
  double visibleLength = 0;  // steps: the length of the union of the segments
  double enclosedArea = 0;   // square steps where the winding number is not zero
  double shoelaceArea = 0;   // square steps: the winding number summed over the plane, unsigned
  // False for a walk that traces its segments over one another so many times
  // (more than kMostStacking), or off a lattice lays them so crowded (more
  // than kMostCrowding), that the region it encloses is not worked out: its
  // enclosed area is left at 0, and it is said to overlap only where a
  // segment is traced twice.
  bool areaMeasured = true;
};

// The most traversals squared, summed over the distinct segments, of a walk
// whose enclosed area is worked out: figure 4's order 6 has about 400,000; a
// base model that loops back on itself stacks tens of thousands of its
// segments on each other within a few orders.
inline constexpr double kMostStacking = 1e6;
// The most crowding (walk_shape.cpp: the segments meeting each cell of a
// step's side, squared and summed) of a walk off a lattice, or of a drawn
// walk, whose enclosed area is worked out: figure 4's drawn order 6 has about
// 2.6 million; a bump folded back to 175 degrees has 1 million at order 5,
// 16 million at order 6 (half a second of Clipper's) and 250 million at
// order 7 (minutes).
inline constexpr double kMostCrowding = 3e6;
// The most segments of a walk off a lattice whose shape is worked out.
inline constexpr std::int64_t kMostFineSegments = 50'000;

// The shape of the walk through `points` (the start, then the end of every
// segment), each step one of `grid`'s. A walk that does not end where it
// starts is closed by a straight line back, for its areas only.
WalkShape ShapeOfWalk(const std::vector<GridPoint>& points, const WalkGrid& grid);

// The area where the winding number of the closed polygon through `points`
// is not zero, on coordinates in single precision (the turtle's own): scaled
// by a power of two that keeps about a billionth of the polygon's size and
// rounded to whole numbers.
// None where its segments lie so crowded (beyond kMostCrowding) that Clipper
// would take too long over their crossings.
std::optional<double> EnclosedArea(const std::vector<PointF>& points);
// Whether EnclosedArea gives an area for `points` (their segments not too
// crowded), without working it out.
bool EnclosedAreaWorksOut(const std::vector<PointF>& points);

// The shoelace area of a closed walk (its first point closes it): the
// winding number summed over the plane, unsigned. The enclosed area where the
// walk does not overlap itself.
double ShoelaceArea(const std::vector<PointF>& points);

}  // namespace fractales
