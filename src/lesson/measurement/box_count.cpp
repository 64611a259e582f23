#include "lesson/measurement/box_count.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "lesson/measurement/placing_counts.h"
#include "lesson/measurement/segment_cells.h"

namespace fractales {
namespace {

using namespace segment_cells;

// The boxes of one grid, a bit each.
class BoxGrid {
 public:
  BoxGrid(std::int64_t width, std::int64_t height)
      : width_(width), height_(height), bits_(static_cast<std::size_t>((width * height + 63) / 64)) {}

  void Mark(std::int64_t x, std::int64_t y) {
    // The walk's points lie inside the grid; a rounding at its very edge stays on it.
    x = std::clamp<std::int64_t>(x, 0, width_ - 1);
    y = std::clamp<std::int64_t>(y, 0, height_ - 1);
    const std::int64_t index = y * width_ + x;
    bits_[static_cast<std::size_t>(index >> 6)] |= std::uint64_t{1} << (index & 63);
  }
  std::vector<std::pair<std::int64_t, std::int64_t>> Cells() const {
    std::vector<std::pair<std::int64_t, std::int64_t>> cells;
    for (std::int64_t index = 0; index < width_ * height_; ++index) {
      if (bits_[static_cast<std::size_t>(index >> 6)] >> (index & 63) & 1) cells.emplace_back(index % width_, index / width_);
    }
    return cells;
  }
  std::int64_t Count() const {
    std::int64_t count = 0;
    for (const std::uint64_t word : bits_) count += __builtin_popcountll(word);
    return count;
  }

 private:
  std::int64_t width_, height_;
  std::vector<std::uint64_t> bits_;
};

struct Cell {
  std::int64_t x = 0, y = 0;
  bool operator==(const Cell&) const = default;
};

Cell CellOf(double u, double v) {
  return Cell{static_cast<std::int64_t>(std::floor(u)), static_cast<std::int64_t>(std::floor(v))};
}

// Every box the segment (u0, v0)-(u1, v1) passes through, in grid units,
// from the box `from` of its start to the box `to` of its end: the grid's
// lines crossed in the order the segment meets them, in doubles. Where it
// passes exactly through a corner, the box that holds the corner is marked
// too. Only for steps too long for MarkCellsAlong's whole numbers.
void MarkSegment(BoxGrid& grid, double u0, double v0, double u1, double v1, Cell from, Cell to) {
  constexpr double kNever = std::numeric_limits<double>::infinity();
  const double du = u1 - u0, dv = v1 - v0;
  const int stepX = du > 0 ? 1 : du < 0 ? -1 : 0;
  const int stepY = dv > 0 ? 1 : dv < 0 ? -1 : 0;
  // The segment's parameter at the next vertical and horizontal grid line.
  double nextX = stepX > 0 ? (static_cast<double>(from.x + 1) - u0) / du
                 : stepX < 0 ? (static_cast<double>(from.x) - u0) / du
                             : kNever;
  double nextY = stepY > 0 ? (static_cast<double>(from.y + 1) - v0) / dv
                 : stepY < 0 ? (static_cast<double>(from.y) - v0) / dv
                             : kNever;
  const double deltaX = stepX != 0 ? 1 / std::abs(du) : kNever;
  const double deltaY = stepY != 0 ? 1 / std::abs(dv) : kNever;
  // A rounding can never make the walk longer than the boxes between the ends.
  std::int64_t moves = std::abs(to.x - from.x) + std::abs(to.y - from.y);
  Cell cell = from;
  while (!(cell == to) && moves > 0) {
    if (nextX < nextY) {
      cell.x += stepX;
      nextX += deltaX;
      --moves;
    } else if (nextY < nextX) {
      cell.y += stepY;
      nextY += deltaY;
      --moves;
    } else {
      // Through a corner: boxes are half open, so the corner belongs to the
      // box right of and below it.
      grid.Mark(stepX > 0 ? cell.x + 1 : cell.x, stepY > 0 ? cell.y + 1 : cell.y);
      cell.x += stepX;
      cell.y += stepY;
      nextX += deltaX;
      nextY += deltaY;
      moves -= 2;
    }
    grid.Mark(cell.x, cell.y);
  }
}

std::optional<std::pair<std::int64_t, std::int64_t>> GridSize(const WalkBounds& bounds, double size, WalkPoint origin) {
  const double columns = std::floor((bounds.right - origin.x) / size) + 2;
  const double rows = std::floor((bounds.bottom - origin.y) / size) + 2;
  if (!(columns * rows <= static_cast<double>(kMostBoxesInGrid))) return std::nullopt;
  return std::pair{static_cast<std::int64_t>(columns), static_cast<std::int64_t>(rows)};
}

// The grid's corner for offset (i, j): the box's side before the figure's
// corner, moved on by a share of the side on each axis.
WalkPoint OffsetOrigin(const WalkBounds& bounds, double size, int i, int j) {
  return WalkPoint{bounds.left - size + size * i / kOffsetsPerAxis, bounds.top - size + size * j / kOffsetsPerAxis};
}

template <typename CountAt>
BoxCounts LeastCounts(const std::vector<double>& sizes, CountAt countAt) {
  BoxCounts counts;
  for (const double size : sizes) {
    std::optional<std::int64_t> least;
    Placing placing;
    bool fits = true;
    for (int i = 0; i < kOffsetsPerAxis && fits; ++i) {
      for (int j = 0; j < kOffsetsPerAxis && fits; ++j) {
        const std::optional<std::int64_t> count = countAt(size, i, j);
        if (!count) {
          fits = false;
        } else if (!least || *count < *least) {
          least = count;
          placing = Placing{i, j};
        }
      }
    }
    if (!fits || !least) continue;
    counts.sizes.push_back(size);
    counts.counts.push_back(*least);
    counts.placings.push_back(placing);
  }
  FitDimension(counts);
  return counts;
}

}  // namespace

WalkBounds BoundsOf(const std::vector<WalkPoint>& points) {
  if (points.empty()) return {};
  WalkBounds bounds{points[0].x, points[0].y, points[0].x, points[0].y};
  for (const WalkPoint& point : points) {
    bounds.left = std::min(bounds.left, point.x);
    bounds.right = std::max(bounds.right, point.x);
    bounds.top = std::min(bounds.top, point.y);
    bounds.bottom = std::max(bounds.bottom, point.y);
  }
  return bounds;
}

namespace {

struct FixedWalk {
  std::vector<std::int64_t> x, y;
};

// Every placing of the grid shifts it by whole quarters of a box, so a
// quarter of a box lies in one box whatever the placing. A run of points in
// one quarter keeps to it (a quarter is convex), and so does the straight
// line from the run's first point to its last: the run's middle points
// change no count, and are left out. At the larger sizes that leaves few.
FixedWalk ToFixed(const std::vector<WalkPoint>& walk, double size, WalkPoint origin) {
  FixedWalk fixed;
  const double scale = static_cast<double>(kOneBox) / size;
  std::int64_t runX = -1, runY = -1;  // the quarter of the run so far
  bool inRun = false;                 // the last point kept is the run's first, and more followed
  std::int64_t lastX = 0, lastY = 0;  // the run's last point, not kept yet
  for (const WalkPoint& point : walk) {
    // Right of and below the corner: rounding half up is a cast.
    const auto x = static_cast<std::int64_t>((point.x - origin.x) * scale + 0.5);
    const auto y = static_cast<std::int64_t>((point.y - origin.y) * scale + 0.5);
    if ((x >> kQuarterBits) == runX && (y >> kQuarterBits) == runY && !fixed.x.empty()) {
      lastX = x, lastY = y, inRun = true;
      continue;
    }
    if (inRun) fixed.x.push_back(lastX), fixed.y.push_back(lastY);
    fixed.x.push_back(x), fixed.y.push_back(y);
    runX = x >> kQuarterBits, runY = y >> kQuarterBits, inRun = false;
  }
  if (inRun) fixed.x.push_back(lastX), fixed.y.push_back(lastY);
  return fixed;
}

// The boxes between two neighbouring boxes of a segment's ends: none for
// boxes side by side; for boxes corner to corner, the one of the two others
// the segment passes through, found by the side of the segment the shared
// corner lies on (both, when it passes through the corner itself, the
// corner's own box).
void MarkBetween(BoxGrid& grid, std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by, Cell from,
                 Cell to) {
  const std::int64_t stepX = to.x - from.x, stepY = to.y - from.y;
  if (std::abs(stepX) + std::abs(stepY) <= 1) return;
  if (std::abs(stepX) == 1 && std::abs(stepY) == 1) {
    const std::int64_t cornerX = (stepX > 0 ? from.x + 1 : from.x) * kOneBox;
    const std::int64_t cornerY = (stepY > 0 ? from.y + 1 : from.y) * kOneBox;
    // Small numbers: a segment joining neighbouring boxes spans two boxes at most.
    const std::int64_t cross = (bx - ax) * (cornerY - ay) - (by - ay) * (cornerX - ax);
    // Which side is which depends on the direction: the segment meets the
    // vertical line through the corner before the horizontal one (passing
    // through the box beside `from`) when the corner lies on the side of it
    // that turns from the x step towards the y step.
    const std::int64_t turn = cross * stepX * stepY;
    if (turn > 0) {
      grid.Mark(to.x, from.y);
    } else if (turn < 0) {
      grid.Mark(from.x, to.y);
    } else {
      grid.Mark(stepX > 0 ? from.x + 1 : from.x, stepY > 0 ? from.y + 1 : from.y);
    }
    return;
  }
  if (std::abs(bx - ax) < kLongestExactStep && std::abs(by - ay) < kLongestExactStep) {
    MarkCellsAlong<kFractionBits>(grid, ax, ay, bx, by);
    return;
  }
  constexpr double kUnit = 1.0 / static_cast<double>(kOneBox);
  MarkSegment(grid, static_cast<double>(ax) * kUnit, static_cast<double>(ay) * kUnit, static_cast<double>(bx) * kUnit,
              static_cast<double>(by) * kUnit, from, to);
}

BoxGrid MarkFixed(const FixedWalk& walk, std::int64_t shiftX, std::int64_t shiftY, std::int64_t columns,
                  std::int64_t rows) {
  BoxGrid grid(columns, rows);
  std::int64_t ax = walk.x[0] - shiftX, ay = walk.y[0] - shiftY;
  Cell previous{ax >> kFractionBits, ay >> kFractionBits};
  grid.Mark(previous.x, previous.y);
  for (std::size_t i = 1; i < walk.x.size(); ++i) {
    const std::int64_t bx = walk.x[i] - shiftX, by = walk.y[i] - shiftY;
    const Cell cell{bx >> kFractionBits, by >> kFractionBits};
      if (!(cell == previous)) {
      grid.Mark(cell.x, cell.y);
      MarkBetween(grid, ax, ay, bx, by, previous, cell);
    }
    ax = bx, ay = by, previous = cell;
  }
  return grid;
}

std::int64_t CountFixed(const FixedWalk& walk, std::int64_t shiftX, std::int64_t shiftY, std::int64_t columns,
                        std::int64_t rows) {
  return MarkFixed(walk, shiftX, shiftY, columns, rows).Count();
}

}  // namespace

std::optional<std::int64_t> CountWalkBoxes(const std::vector<WalkPoint>& walk, double size, WalkPoint origin,
                                           const WalkBounds& bounds) {
  if (walk.empty() || !(size > 0)) return std::nullopt;
  const auto gridSize = GridSize(bounds, size, origin);
  if (!gridSize) return std::nullopt;
  return CountFixed(ToFixed(walk, size, origin), 0, 0, gridSize->first, gridSize->second);
}

BoxCounts CountWalkBoxesAtSizes(const std::vector<WalkPoint>& walk, const std::vector<double>& sizes) {
  if (walk.empty()) return {};
  const WalkBounds bounds = BoundsOf(walk);
  std::optional<FixedWalk> fixed;
  std::optional<PlacingCounts> placings;
  double countedSize = 0;
  return LeastCounts(sizes, [&](double size, int i, int j) -> std::optional<std::int64_t> {
    const WalkPoint corner = OffsetOrigin(bounds, size, 0, 0);
    const auto gridSize = GridSize(bounds, size, corner);
    if (!gridSize || !(size > 0)) return std::nullopt;
    // Every placing counted at once a size; where that cannot be, the walk
    // converted once a size and each placing's grid marked apart, the
    // offsets moving the grid's corner right and down.
    if (countedSize != size) {
      countedSize = size;
      fixed.reset();
      placings = CountEveryPlacing(walk, bounds, size, corner, gridSize->first, gridSize->second);
      if (!placings) fixed = ToFixed(walk, size, corner);
    }
    if (placings) return (*placings)[static_cast<std::size_t>(i * kOffsetsPerAxis + j)];
    return CountFixed(*fixed, i * (kOneBox / kOffsetsPerAxis), j * (kOneBox / kOffsetsPerAxis), gridSize->first,
                      gridSize->second);
  });
}

namespace {

std::vector<WalkPoint> PixelCentres(const PixelMask& mask) {
  std::vector<WalkPoint> centres;
  for (int y = 0; y < mask.height; ++y) {
    for (int x = 0; x < mask.width; ++x) {
      if (mask.At(x, y)) centres.push_back(WalkPoint{x + 0.5, y + 0.5});
    }
  }
  return centres;
}

std::optional<BoxGrid> MarkCentres(const std::vector<WalkPoint>& centres, const WalkBounds& bounds, double size,
                                   WalkPoint origin) {
  const auto gridSize = GridSize(bounds, size, origin);
  if (!gridSize) return std::nullopt;
  BoxGrid grid(gridSize->first, gridSize->second);
  const double scale = 1 / size;
  for (const WalkPoint& centre : centres) {
    const Cell cell = CellOf((centre.x - origin.x) * scale, (centre.y - origin.y) * scale);
    grid.Mark(cell.x, cell.y);
  }
  return grid;
}

}  // namespace

BoxCounts CountPixelBoxesAtSizes(const PixelMask& mask, const std::vector<double>& sizes) {
  // The occupied pixels' centres, once.
  const std::vector<WalkPoint> centres = PixelCentres(mask);
  if (centres.empty()) return {};
  const WalkBounds bounds = BoundsOf(centres);
  return LeastCounts(sizes, [&](double size, int i, int j) -> std::optional<std::int64_t> {
    const std::optional<BoxGrid> grid = MarkCentres(centres, bounds, size, OffsetOrigin(bounds, size, i, j));
    if (!grid) return std::nullopt;
    return grid->Count();
  });
}

OccupiedBoxes WalkBoxesAt(const std::vector<WalkPoint>& walk, double size, Placing placing) {
  OccupiedBoxes boxes;
  boxes.size = size;
  if (walk.empty() || !(size > 0)) return boxes;
  const WalkBounds bounds = BoundsOf(walk);
  const WalkPoint corner = OffsetOrigin(bounds, size, 0, 0);
  const auto gridSize = GridSize(bounds, size, corner);
  if (!gridSize) return boxes;
  boxes.origin = OffsetOrigin(bounds, size, placing.i, placing.j);
  boxes.cells = MarkFixed(ToFixed(walk, size, corner), placing.i * (kOneBox / kOffsetsPerAxis),
                          placing.j * (kOneBox / kOffsetsPerAxis), gridSize->first, gridSize->second)
                    .Cells();
  return boxes;
}

OccupiedBoxes PixelBoxesAt(const PixelMask& mask, double size, Placing placing) {
  OccupiedBoxes boxes;
  boxes.size = size;
  const std::vector<WalkPoint> centres = PixelCentres(mask);
  if (centres.empty() || !(size > 0)) return boxes;
  const WalkBounds bounds = BoundsOf(centres);
  boxes.origin = OffsetOrigin(bounds, size, placing.i, placing.j);
  if (const std::optional<BoxGrid> grid = MarkCentres(centres, bounds, size, boxes.origin)) boxes.cells = grid->Cells();
  return boxes;
}

}  // namespace fractales
