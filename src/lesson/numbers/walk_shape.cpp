#include "lesson/numbers/walk_shape.h"

#include <clipper.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <tuple>

#include "base/rounding.h"

namespace fractales {
namespace {

// Points of a walk as single whole numbers, (x - left) * rows + (y - top)
// over the box of the walk's points, which orders them as GridPoint's
// comparison does; none where the box holds 2^62 points or more.
struct PointPacking {
  std::int64_t left = 0, top = 0;
  std::uint64_t rows = 0;
  double cells = 0;  // the box's points
  std::uint64_t Of(const GridPoint& point) const {
    return (static_cast<std::uint64_t>(point.x) - static_cast<std::uint64_t>(left)) * rows +
           (static_cast<std::uint64_t>(point.y) - static_cast<std::uint64_t>(top));
  }
};

std::optional<PointPacking> PackingOf(const std::vector<GridPoint>& points) {
  if (points.empty()) return std::nullopt;
  std::int64_t left = points[0].x, right = left, top = points[0].y, bottom = top;
  for (const GridPoint& point : points) {
    left = std::min(left, point.x), right = std::max(right, point.x);
    top = std::min(top, point.y), bottom = std::max(bottom, point.y);
  }
  // Spans worked out without overflow: both ends are whole numbers of a double.
  const double columns = static_cast<double>(right) - static_cast<double>(left) + 1;
  const double rows = static_cast<double>(bottom) - static_cast<double>(top) + 1;
  if (!(columns * rows < 0x1p62)) return std::nullopt;
  return PointPacking{left, top, static_cast<std::uint64_t>(rows), columns * rows};
}

// The area Clipper finds where `fill` holds for the closed polygon `path`, in
// square units of its coordinates: the outer rings' areas less the holes'.
double FilledArea(const ClipperLib::Path& path, ClipperLib::PolyFillType fill) {
  ClipperLib::Clipper clipper;
  clipper.AddPath(path, ClipperLib::ptSubject, true);
  ClipperLib::Paths solution;
  clipper.Execute(ClipperLib::ctUnion, solution, fill, fill);
  double area = 0;
  // Holes come out the other way round: their areas are negative.
  for (const ClipperLib::Path& ring : solution) area += ClipperLib::Area(ring);
  return std::abs(area);
}

// The areas a closed walk on a lattice encloses, counted in whole cells
// strip by strip: where its winding number is not zero, and where it is
// positive. Every crossing of two lattice steps is a lattice point, so whole
// cells are exact; Clipper's union of the same polygon miscounts some walks
// that go back over their own steps (by two triangles in a random walk of 75
// steps), and takes longer. The strips lie between
// neighbouring x; a step that changes x crosses its strip at a position along
// it, with the sign of its direction, and the winding number of a stretch of
// the strip is the sum of the signs below it. On the square lattice a strip's
// cells are unit squares, positions their sides (2 y); on the triangular one
// (axes along headings 0 and 60, steps (1, 0), (0, 1), (-1, 1)) a strip holds
// two triangles of half a rhombus each between heights y and y + 1, the step
// along heading 0 at position 2 y and the one from (x + 1, y) to (x, y + 1)
// at 2 y + 1 between them. Either way a position is half a unit of area.
struct LatticeAreas {
  double nonZero = 0, positive = 0;  // units of area of the grid
};

LatticeAreas LatticeWindingAreas(const std::vector<GridPoint>& points, WalkGrid::Kind kind) {
  struct Crossing {
    std::int64_t strip, position;
    int sign;
  };
  std::vector<Crossing> crossings;
  crossings.reserve(points.size());
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const GridPoint a = points[i], b = points[i + 1];
    if (a.x == b.x) continue;
    const bool rightward = b.x > a.x;
    const GridPoint& left = rightward ? a : b;
    const GridPoint& right = rightward ? b : a;
    // Square lattice: along the strip, two positions a unit of height.
    // Triangular: the step to growing x with y falling lies one position up.
    const std::int64_t position = kind == WalkGrid::Kind::kSquare ? 2 * left.y : 2 * right.y + (left.y - right.y);
    crossings.push_back({left.x, position, rightward ? 1 : -1});
  }
  // Crossings at one position of a strip add no stretch between them, so
  // their order does not matter. Where strips and positions pack into one
  // whole number with the sign, those are sorted instead.
  std::vector<GridPoint> places;
  places.reserve(crossings.size());
  for (const Crossing& crossing : crossings) places.push_back({crossing.strip, crossing.position});
  const std::optional<PointPacking> packing = PackingOf(places);
  if (packing && packing->cells < 0x1p61) {
    std::vector<std::uint64_t> keys;
    keys.reserve(crossings.size());
    for (const Crossing& crossing : crossings) {
      keys.push_back(packing->Of({crossing.strip, crossing.position}) * 2 + (crossing.sign > 0 ? 1 : 0));
    }
    std::sort(keys.begin(), keys.end());
    for (std::size_t i = 0; i < keys.size(); ++i) {
      const std::uint64_t place = keys[i] / 2;
      crossings[i] = {static_cast<std::int64_t>(place / packing->rows) + packing->left,
                      static_cast<std::int64_t>(place % packing->rows) + packing->top, keys[i] % 2 == 1 ? 1 : -1};
    }
  } else {
    std::sort(crossings.begin(), crossings.end(), [](const Crossing& p, const Crossing& q) {
      return p.strip != q.strip ? p.strip < q.strip : p.position < q.position;
    });
  }
  std::int64_t nonZero = 0, positive = 0;  // positions
  std::int64_t winding = 0;
  for (std::size_t i = 0; i < crossings.size(); ++i) {
    winding += crossings[i].sign;
    if (i + 1 == crossings.size() || crossings[i + 1].strip != crossings[i].strip) continue;
    const std::int64_t stretch = crossings[i + 1].position - crossings[i].position;
    if (winding != 0) nonZero += stretch;
    if (winding > 0) positive += stretch;
  }
  // A closed walk's signs sum to nothing in every strip, so `winding` is back
  // at zero at each strip's end. A square's cell is two positions.
  return {static_cast<double>(nonZero) / 2, static_cast<double>(positive) / 2};
}

// Twice the signed area of the closed polygon `points`, measured from its
// first point so that the products stay small (exact on a lattice); whether
// the last point repeats the first or not makes no difference.
template <typename Point>
double TwiceSignedArea(const std::vector<Point>& points) {
  if (points.size() < 3) return 0;
  const double x0 = static_cast<double>(points.front().x), y0 = static_cast<double>(points.front().y);
  double twice = 0;
  for (std::size_t i = 1; i + 1 < points.size(); ++i) {
    const double ax = static_cast<double>(points[i].x) - x0, ay = static_cast<double>(points[i].y) - y0;
    const double bx = static_cast<double>(points[i + 1].x) - x0, by = static_cast<double>(points[i + 1].y) - y0;
    twice += ax * by - bx * ay;
  }
  return twice;
}

// A segment as a piece of its line: the direction (the step, signed so that it
// points to growing x, or growing y along x = 0), the line's offset from the
// origin across that direction, and where the segment starts and ends along
// it, all in whole units (the step's own length squared along the line).
struct LinePiece {
  std::int64_t dx = 0, dy = 0, offset = 0, from = 0, to = 0;
  friend auto operator<=>(const LinePiece&, const LinePiece&) = default;
};

LinePiece PieceOf(GridPoint a, GridPoint b) {
  std::int64_t dx = b.x - a.x, dy = b.y - a.y;
  if (dx < 0 || (dx == 0 && dy < 0)) {
    std::swap(a, b);
    dx = -dx, dy = -dy;
  }
  const std::int64_t from = dx * a.x + dy * a.y;
  return {dx, dy, dx * a.y - dy * a.x, from, from + dx * dx + dy * dy};
}

struct SegmentCounts {
  std::int64_t distinct = 0;
  double visibleSteps = 0;
  double stacking = 0;  // the sum over distinct segments of their traversals squared
};

// On a lattice, where every step is one of the lattice's unit steps, a
// step is its lower end and which of the three (or two) directions it goes
// in, one whole number; distinct steps on a line meet at most at their ends,
// so the union's length is the distinct steps. None off a lattice.
std::optional<SegmentCounts> CountLatticeSteps(const std::vector<GridPoint>& points) {
  const std::optional<PointPacking> packing = PackingOf(points);
  if (!packing || !(packing->cells < 0x1p60)) return std::nullopt;
  std::vector<std::uint64_t> keys;
  keys.reserve(points.size());
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    GridPoint a = points[i], b = points[i + 1];
    std::int64_t dx = b.x - a.x, dy = b.y - a.y;
    if (dx < 0 || (dx == 0 && dy < 0)) std::swap(a, b), dx = -dx, dy = -dy;
    const int direction = dx == 1 && dy == 0 ? 0 : dx == 0 && dy == 1 ? 1 : dx == 1 && dy == -1 ? 2 : -1;
    if (direction < 0) return std::nullopt;
    keys.push_back(packing->Of(a) * 4 + static_cast<std::uint64_t>(direction));
  }
  std::sort(keys.begin(), keys.end());
  SegmentCounts counts;
  for (std::size_t i = 0; i < keys.size();) {
    std::size_t j = i + 1;
    while (j < keys.size() && keys[j] == keys[i]) ++j;
    counts.stacking += static_cast<double>(j - i) * static_cast<double>(j - i);
    ++counts.distinct;
    i = j;
  }
  counts.visibleSteps = static_cast<double>(counts.distinct);
  return counts;
}

// Distinct segments, and the union's length: the pieces on one line merged
// where they overlap.
SegmentCounts CountSegments(const std::vector<GridPoint>& points) {
  std::vector<LinePiece> pieces;
  pieces.reserve(points.size());
  for (std::size_t i = 0; i + 1 < points.size(); ++i) pieces.push_back(PieceOf(points[i], points[i + 1]));
  std::sort(pieces.begin(), pieces.end());
  SegmentCounts counts;
  for (std::size_t i = 0; i < pieces.size();) {
    std::size_t j = i + 1;
    while (j < pieces.size() && pieces[j] == pieces[i]) ++j;
    counts.stacking += static_cast<double>(j - i) * static_cast<double>(j - i);
    i = j;
  }
  counts.distinct = std::unique(pieces.begin(), pieces.end()) - pieces.begin();
  pieces.resize(static_cast<std::size_t>(counts.distinct));
  const auto sameLine = [](const LinePiece& a, const LinePiece& b) {
    return std::tie(a.dx, a.dy, a.offset) == std::tie(b.dx, b.dy, b.offset);
  };
  for (std::size_t i = 0; i < pieces.size();) {
    // One run of pieces on a line, merged interval by interval.
    const LinePiece& line = pieces[i];
    const double stepSquared = static_cast<double>(line.dx * line.dx + line.dy * line.dy);
    std::int64_t start = line.from, end = line.to, covered = 0;
    std::size_t j = i + 1;
    for (; j < pieces.size() && sameLine(pieces[j], line); ++j) {
      if (pieces[j].from > end) {
        covered += end - start;
        start = pieces[j].from;
      }
      end = std::max(end, pieces[j].to);
    }
    covered += end - start;
    counts.visibleSteps += static_cast<double>(covered) / stepSquared;
    i = j;
  }
  return counts;
}

// A table of this many cells is counted straight away, whatever their number.
constexpr std::int64_t kLeastCountedCells = std::int64_t{1} << 20;

// The sum over the distinct cells of `cells` of how often each comes,
// squared. Where the cells span less than 2^32 a side, each is packed into
// one whole number before the sort, which then compares single numbers.
double SumOfSquaredRuns(std::vector<std::pair<std::int64_t, std::int64_t>>& cells) {
  const auto runs = [](auto& keys) {
    std::sort(keys.begin(), keys.end());
    double sum = 0;
    for (std::size_t i = 0; i < keys.size();) {
      std::size_t j = i + 1;
      while (j < keys.size() && keys[j] == keys[i]) ++j;
      sum += static_cast<double>(j - i) * static_cast<double>(j - i);
      i = j;
    }
    return sum;
  };
  if (cells.empty()) return 0;
  std::int64_t x0 = cells.front().first, x1 = x0, y0 = cells.front().second, y1 = y0;
  for (const auto& [x, y] : cells) {
    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
  }
  constexpr std::uint64_t kSide = std::uint64_t{1} << 32;
  // Spans worked out without overflow: both ends are whole numbers of a double.
  const double width = static_cast<double>(x1) - static_cast<double>(x0) + 1;
  const double height = static_cast<double>(y1) - static_cast<double>(y0) + 1;
  if (width > static_cast<double>(kSide) || height > static_cast<double>(kSide)) return runs(cells);
  // Where the cells' box is small beside their number, each cell's count is
  // kept in a table of the box instead: no sort.
  if (width * height <= std::max(static_cast<double>(kLeastCountedCells), 4 * static_cast<double>(cells.size()))) {
    const auto rows = static_cast<std::uint64_t>(height);
    std::vector<std::uint32_t> counts(static_cast<std::size_t>(width * height));
    for (const auto& [x, y] : cells) {
      ++counts[static_cast<std::size_t>((static_cast<std::uint64_t>(x) - static_cast<std::uint64_t>(x0)) * rows +
                                        (static_cast<std::uint64_t>(y) - static_cast<std::uint64_t>(y0)))];
    }
    double sum = 0;
    for (const std::uint32_t count : counts) sum += static_cast<double>(count) * static_cast<double>(count);
    return sum;
  }
  std::vector<std::uint64_t> keys;
  keys.reserve(cells.size());
  for (const auto& [x, y] : cells) {
    keys.push_back((static_cast<std::uint64_t>(x) - static_cast<std::uint64_t>(x0)) * kSide +
                   (static_cast<std::uint64_t>(y) - static_cast<std::uint64_t>(y0)));
  }
  return runs(keys);
}

// How crowded the walk's segments lie: over square cells of side `cell`, the
// sum over the cells of the segments that meet each, squared. Every pair of
// segments that cross meets some cell together, so this bounds the crossings
// Clipper works through. A segment is taken to meet the cells of its box's
// corners, which are all it meets where it is no longer than a cell.
template <typename Point>
double Crowding(const std::vector<Point>& points, double cell) {
  std::vector<std::pair<std::int64_t, std::int64_t>> cells;
  cells.reserve(points.size() * 4);
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const double ax = static_cast<double>(points[i].x) / cell, ay = static_cast<double>(points[i].y) / cell;
    const double bx = static_cast<double>(points[i + 1].x) / cell, by = static_cast<double>(points[i + 1].y) / cell;
    const auto x0 = static_cast<std::int64_t>(std::floor(std::min(ax, bx)));
    const auto x1 = static_cast<std::int64_t>(std::floor(std::max(ax, bx)));
    const auto y0 = static_cast<std::int64_t>(std::floor(std::min(ay, by)));
    const auto y1 = static_cast<std::int64_t>(std::floor(std::max(ay, by)));
    cells.emplace_back(x0, y0);
    if (x1 != x0) cells.emplace_back(x1, y0);
    if (y1 != y0) cells.emplace_back(x0, y1);
    if (x1 != x0 && y1 != y0) cells.emplace_back(x1, y1);
  }
  return SumOfSquaredRuns(cells);
}

bool VisitsAPointTwice(const std::vector<GridPoint>& points) {
  // A closed walk's last point is its first.
  const std::size_t count = points.size() > 1 && points.back() == points.front() ? points.size() - 1 : points.size();
  // Where the box of the points is small beside their number, each is
  // marked in a bitset of the box: no sort.
  if (const std::optional<PointPacking> packing = PackingOf(points);
      packing && packing->cells <= std::max(static_cast<double>(kLeastCountedCells), 64 * static_cast<double>(count))) {
    std::vector<std::uint64_t> seen(static_cast<std::size_t>(packing->cells / 64) + 1);
    for (std::size_t i = 0; i < count; ++i) {
      const std::uint64_t at = packing->Of(points[i]);
      std::uint64_t& word = seen[static_cast<std::size_t>(at / 64)];
      const std::uint64_t bit = std::uint64_t{1} << (at % 64);
      if (word & bit) return true;
      word |= bit;
    }
    return false;
  }
  std::vector<GridPoint> vertices(points.begin(), points.end());
  // A walk that closes comes back to its start once, by design.
  if (vertices.size() > 1 && vertices.back() == vertices.front()) vertices.pop_back();
  std::sort(vertices.begin(), vertices.end());
  return std::adjacent_find(vertices.begin(), vertices.end()) != vertices.end();
}

}  // namespace

WalkShape ShapeOfWalk(const std::vector<GridPoint>& points, const WalkGrid& grid) {
  WalkShape shape;
  if (points.size() < 2) return shape;
  shape.segments = static_cast<std::int64_t>(points.size() - 1);
  // Off a lattice nothing shortens the work: longer walks are left unmeasured.
  if (grid.kind() == WalkGrid::Kind::kFine && shape.segments > kMostFineSegments) {
    shape.simple = false;
    shape.areaMeasured = false;
    return shape;
  }
  const bool twiceVisited = VisitsAPointTwice(points);
  const double twice = TwiceSignedArea(points);
  const double toSquareSteps = grid.SquareStepsPerUnitArea();
  shape.shoelaceArea = std::abs(twice) / 2 * toSquareSteps;
  // The unit steps of a lattice meet only at its points: a walk on one that
  // visits no point twice is a simple closed curve, which encloses its
  // shoelace area once. Elsewhere Clipper tells.
  if (!twiceVisited && grid.kind() != WalkGrid::Kind::kFine) {
    shape.distinctSegments = shape.segments;
    shape.visibleLength = static_cast<double>(shape.segments);
    shape.enclosedArea = shape.shoelaceArea;
    return shape;
  }
  std::optional<SegmentCounts> latticeCounts;
  if (grid.kind() != WalkGrid::Kind::kFine) latticeCounts = CountLatticeSteps(points);
  const SegmentCounts counts = latticeCounts ? *latticeCounts : CountSegments(points);
  shape.distinctSegments = counts.distinct;
  shape.visibleLength = counts.visibleSteps;
  const bool tracedTwice = counts.visibleSteps < static_cast<double>(shape.segments);
  // Clipper takes time in the square of the segments stacked on one another,
  // and off a lattice in the crossings of segments that lie close.
  const double crowding =
      grid.kind() == WalkGrid::Kind::kFine ? Crowding(points, static_cast<double>(kFineUnitsPerStep)) : 0;
  if (counts.stacking > kMostStacking || crowding > kMostCrowding) {
    // Only what is known without Clipper: a segment traced twice.
    shape.simple = false;
    shape.overlaps = tracedTwice;
    shape.areaMeasured = false;
    return shape;
  }

  // A closed walk on a lattice is counted cell by cell; off it, or closed by
  // a line back that is no step of the lattice, Clipper works it out.
  const bool counted = grid.kind() != WalkGrid::Kind::kFine && points.back() == points.front();
  ClipperLib::Path path;
  LatticeAreas lattice;
  if (counted) {
    lattice = LatticeWindingAreas(points, grid.kind());
  } else {
    path.reserve(points.size());
    for (const GridPoint& point : points) path.emplace_back(point.x, point.y);
    if (path.size() > 1 && path.back() == path.front()) path.pop_back();
  }
  const double enclosed = counted ? lattice.nonZero : FilledArea(path, ClipperLib::pftNonZero);
  // On a lattice both areas are whole halves; on the fine grid each crossing
  // Clipper rounds to a whole unit, which moves the area by less than a unit
  // times the walk's length.
  const double tolerance =
      grid.kind() == WalkGrid::Kind::kFine ? 4 * static_cast<double>(shape.segments) * grid.UnitsPerStep() : 0.25;
  // Where the winding number is only 0 and 1 (or only 0 and -1), the shoelace
  // sum is the enclosed area; more than it, something is enclosed twice, and
  // otherwise regions go either way round.
  bool enclosedTwice = std::abs(std::abs(twice) / 2 - enclosed) > tolerance;
  if (!tracedTwice && !enclosedTwice && enclosed > tolerance) {
    const double positive = counted ? lattice.positive : FilledArea(path, ClipperLib::pftPositive);
    enclosedTwice = positive > tolerance && enclosed - positive > tolerance;
  }
  shape.overlaps = tracedTwice || enclosedTwice;
  shape.touches = twiceVisited && !shape.overlaps;
  shape.simple = !twiceVisited && !shape.overlaps;
  shape.enclosedArea = shape.overlaps ? enclosed * toSquareSteps : shape.shoelaceArea;
  return shape;
}

bool EnclosedAreaWorksOut(const std::vector<PointF>& points) {
  if (points.size() < 3) return true;
  double step = 0;
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    step = std::max(step, std::hypot(double{points[i + 1].x} - points[i].x, double{points[i + 1].y} - points[i].y));
  }
  const double crowding = step > 0 ? Crowding(points, step) : 0;
  return !(crowding > kMostCrowding);
}

std::optional<double> EnclosedArea(const std::vector<PointF>& points) {
  if (points.size() < 3) return 0;
  if (!EnclosedAreaWorksOut(points)) return std::nullopt;
  float reach = 0;
  for (const PointF& point : points) reach = std::max({reach, std::abs(point.x), std::abs(point.y)});
  if (!std::isfinite(reach) || reach == 0) return 0;
  // The largest power of two that keeps every coordinate within 2^30, where
  // Clipper's arithmetic is fastest: about a billionth of the polygon's reach.
  int exponent = 0;
  std::frexp(reach, &exponent);
  const double scale = std::ldexp(1.0, 30 - exponent);
  ClipperLib::Path path;
  path.reserve(points.size());
  for (const PointF& point : points) {
    path.emplace_back(RoundHalfAway(point.x * scale), RoundHalfAway(point.y * scale));
  }
  return FilledArea(path, ClipperLib::pftNonZero) / (scale * scale);
}

double ShoelaceArea(const std::vector<PointF>& points) {
  // The closing edge back to the first point sweeps nothing about it.
  return std::abs(TwiceSignedArea(points)) / 2;
}

}  // namespace fractales
