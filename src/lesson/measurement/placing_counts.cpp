#include "lesson/measurement/placing_counts.h"

#include <algorithm>
#include <cstdlib>

#include "lesson/measurement/segment_cells.h"

namespace fractales {
namespace {

using namespace segment_cells;

// The most quarter cells in the bitset; a larger grid is counted placing by placing.
constexpr std::int64_t kMostQuarterCells = std::int64_t{1} << 26;

class QuarterGrid {
 public:
  // Quarter rows and columns for a grid of `columns` x `rows` boxes, with
  // the room a placing's last block takes past it, and a spare word a row.
  QuarterGrid(std::int64_t columns, std::int64_t rows)
      : columns_(columns),
        rows_(rows),
        stride_((kOffsetsPerAxis * columns + kOffsetsPerAxis + 63) / 64 + 1),
        bits_(static_cast<std::size_t>(stride_ * (kOffsetsPerAxis * rows + kOffsetsPerAxis))) {}

  void Mark(std::int64_t x, std::int64_t y) {
    bits_[static_cast<std::size_t>(y * stride_ + (x >> 6))] |= std::uint64_t{1} << (x & 63);
  }
  // Whether a quarter cell lies where every placing's box holds it inside the grid.
  bool Inside(std::int64_t x, std::int64_t y) const {
    return x >= kOffsetsPerAxis - 1 && y >= kOffsetsPerAxis - 1 && x < kOffsetsPerAxis * columns_ &&
           y < kOffsetsPerAxis * rows_;
  }

  PlacingCounts Counts() const {
    PlacingCounts counts{};
    std::vector<std::uint64_t> block(static_cast<std::size_t>(stride_));
    for (int j = 0; j < kOffsetsPerAxis; ++j) {
      for (std::int64_t row = 0; row < rows_; ++row) {
        // The four quarter rows of this row of blocks, or-ed.
        const std::size_t first = static_cast<std::size_t>((kOffsetsPerAxis * row + j) * stride_);
        bool any = false;
        for (std::size_t w = 0; w < block.size(); ++w) {
          block[w] = bits_[first + w] | bits_[first + w + static_cast<std::size_t>(stride_)] |
                     bits_[first + w + static_cast<std::size_t>(2 * stride_)] |
                     bits_[first + w + static_cast<std::size_t>(3 * stride_)];
          any = any || block[w] != 0;
        }
        if (!any) continue;
        // Bit p of `spread`: any mark at p to p + 3, the block starting at p.
        for (std::size_t w = 0; w + 1 < block.size(); ++w) {
          const std::uint64_t low = block[w], high = block[w + 1];
          const std::uint64_t spread =
              low | (low >> 1 | high << 63) | (low >> 2 | high << 62) | (low >> 3 | high << 61);
          if (spread == 0) continue;
          for (int i = 0; i < kOffsetsPerAxis; ++i) {
            counts[static_cast<std::size_t>(i * kOffsetsPerAxis + j)] +=
                __builtin_popcountll(spread & (std::uint64_t{0x1111111111111111} << i));
          }
        }
      }
    }
    return counts;
  }

 private:
  std::int64_t columns_, rows_, stride_;
  std::vector<std::uint64_t> bits_;
};

}  // namespace

// Every placing's count at one size, the walk converted as ToFixed does
// (without leaving runs out: a point in the quarter cell of the one before
// adds nothing); none where a point lies so near the grid's edge that
// MarkFixed would hold it in by clamping, or where the grid is too large.
std::optional<PlacingCounts> CountEveryPlacing(const std::vector<WalkPoint>& walk, const WalkBounds& bounds,
                                               double size, WalkPoint origin, std::int64_t columns, std::int64_t rows) {
  if (static_cast<double>(columns) * static_cast<double>(rows) * kOffsetsPerAxis * kOffsetsPerAxis >
      static_cast<double>(kMostQuarterCells)) {
    return std::nullopt;
  }
  QuarterGrid grid(columns, rows);
  const double scale = static_cast<double>(kOneBox) / size;
  const auto unitsOf = [&](double value, double corner) { return (value - corner) * scale + 0.5; };
  // The conversion keeps the points' order on each axis: the bounds' own
  // points are the walk's extremes.
  for (const double u : {unitsOf(bounds.left, origin.x), unitsOf(bounds.right, origin.x)}) {
    for (const double v : {unitsOf(bounds.top, origin.y), unitsOf(bounds.bottom, origin.y)}) {
      if (!(u >= 0 && v >= 0 && u < 0x1p62 && v < 0x1p62) ||
          !grid.Inside(static_cast<std::int64_t>(u) >> kQuarterBits, static_cast<std::int64_t>(v) >> kQuarterBits)) {
        return std::nullopt;
      }
    }
  }
  // Steps inside a grid this small are short enough for MarkCellsAlong;
  // in a larger one each is checked.
  const bool checkSteps = !(static_cast<double>(std::max(columns, rows)) * static_cast<double>(kOneBox) <
                            static_cast<double>(kLongestExactStep));
  std::int64_t ax = 0, ay = 0;
  for (std::size_t i = 0; i < walk.size(); ++i) {
    const auto bx = static_cast<std::int64_t>(unitsOf(walk[i].x, origin.x));
    const auto by = static_cast<std::int64_t>(unitsOf(walk[i].y, origin.y));
    if (i == 0) {
      grid.Mark(bx >> kQuarterBits, by >> kQuarterBits);
    } else if ((bx >> kQuarterBits) != (ax >> kQuarterBits) || (by >> kQuarterBits) != (ay >> kQuarterBits)) {
      if (checkSteps && (std::abs(bx - ax) >= kLongestExactStep || std::abs(by - ay) >= kLongestExactStep)) {
        return std::nullopt;
      }
      MarkCellsAlong<kQuarterBits>(grid, ax, ay, bx, by);
    }
    ax = bx, ay = by;
  }
  return grid.Counts();
}

}  // namespace fractales
