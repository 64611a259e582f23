#pragma once
// Box counting: grids of square boxes laid over a figure, the boxes it
// occupies counted at each size, and the slope of log N against log(1/s).
// A walk's segment occupies every box it passes through, found exactly by
// walking the grid along the segment (no sampling); a picture's pixel
// occupies the box its centre lies in. Boxes are half open, [k s, (k + 1) s)
// on each axis, and marked in a bitset on their whole coordinates. At each
// size the grid is laid at several offsets and the least count taken, as a
// careful counter on paper would shift the grid to cover the figure best.

#include <cstdint>
#include <optional>
#include <vector>

namespace fractales {

struct WalkPoint {
  double x = 0, y = 0;
};

struct WalkBounds {
  double left = 0, top = 0, right = 0, bottom = 0;
  double Width() const { return right - left; }
  double Height() const { return bottom - top; }
};

WalkBounds BoundsOf(const std::vector<WalkPoint>& points);

// The grid's offsets on each axis: kOffsetsPerAxis² placings, shifted by
// s / kOffsetsPerAxis from one to the next.
inline constexpr int kOffsetsPerAxis = 4;

// Grids of more boxes than this are not laid (a size far below the figure's).
inline constexpr std::int64_t kMostBoxesInGrid = std::int64_t{1} << 26;

// The least-squares line through (x, y) points, and how well it fits.
struct LineFit {
  double slope = 0;
  double intercept = 0;
  double r2 = 0;
};
// None with fewer than two points or with all x the same.
std::optional<LineFit> FitLine(const std::vector<double>& x, const std::vector<double>& y);

// Which of the offsets a grid is laid at: (i, j) shifts its corner by i / 4
// and j / 4 of a box right and down.
struct Placing {
  int i = 0, j = 0;
};

struct BoxCounts {
  std::vector<double> sizes;           // box sides, largest first
  std::vector<std::int64_t> counts;    // the least over the offsets, at each size
  std::vector<Placing> placings;       // where each least count was found
  std::optional<double> dimension;     // the slope of log N against log(1/s)
  std::optional<double> r2;
};

// Fills in the dimension and r² from the sizes and counts.
void FitDimension(BoxCounts& counts);

// The polyline's boxes at one size, the grid's corner at `origin` (every
// point right of and below it). None when the grid would exceed
// kMostBoxesInGrid.
std::optional<std::int64_t> CountWalkBoxes(const std::vector<WalkPoint>& walk, double size, WalkPoint origin,
                                           const WalkBounds& bounds);

// The least count over the offsets, at each size; sizes whose grid is too
// large are left out.
BoxCounts CountWalkBoxesAtSizes(const std::vector<WalkPoint>& walk, const std::vector<double>& sizes);

// A picture's occupied pixels, by whole coordinates.
struct PixelMask {
  int width = 0, height = 0;
  std::vector<std::uint8_t> occupied;  // width * height, row by row; nonzero where occupied

  bool At(int x, int y) const { return occupied[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] != 0; }
};

BoxCounts CountPixelBoxesAtSizes(const PixelMask& mask, const std::vector<double>& sizes);

// The boxes themselves at one size and placing, to be shown: the grid's
// corner and each occupied box by its column and row.
struct OccupiedBoxes {
  double size = 0;
  WalkPoint origin;
  std::vector<std::pair<std::int64_t, std::int64_t>> cells;
};
OccupiedBoxes WalkBoxesAt(const std::vector<WalkPoint>& walk, double size, Placing placing);
OccupiedBoxes PixelBoxesAt(const PixelMask& mask, double size, Placing placing);

}  // namespace fractales
