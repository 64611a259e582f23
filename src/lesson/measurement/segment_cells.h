#pragma once
// The whole-number coordinates a walk is counted in, a box's side split in
// 2^kFractionBits units, and the cells a straight step passes through, found
// exactly in those units. Shared by the counts of one placing and of every
// placing at once.

#include <cstdint>
#include <cstdlib>

#include "lesson/measurement/box_count.h"

namespace fractales::segment_cells {

// A walk's points in whole 2^-kFractionBits of a box from the grid's corner:
// every placing of the grid is then a whole shift, and a point's box two
// shifts of its coordinates.
inline constexpr int kFractionBits = 20;
inline constexpr std::int64_t kOneBox = std::int64_t{1} << kFractionBits;

// Every placing of the grid shifts it by whole quarters of a box: a quarter
// of a box lies in one box whatever the placing. Its side in units.
inline constexpr int kQuarterBits = kFractionBits - 2;
static_assert(kOffsetsPerAxis == 4, "the grid's placings are whole quarters of a box");

// Steps shorter than this many units on each axis keep the exact
// comparisons of MarkCellsAlong within 64 bits: (2^31 + 2 x 2^20) x 2^31.
inline constexpr std::int64_t kLongestExactStep = std::int64_t{1} << 31;

// The cells of side 2^kBits units that the segment a-b passes through after
// a's own, up to b's: the grid's lines crossed in the order the segment
// meets them, compared exactly in whole numbers. Where it passes through a
// corner on its way on, the cell that holds the corner is marked too (cells
// are half open: the one right of and below it). Each axis of |b - a| under
// kLongestExactStep.
template <int kBits, typename Grid>
void MarkCellsAlong(Grid& grid, std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by) {
  constexpr std::int64_t kSide = std::int64_t{1} << kBits;
  const std::int64_t dx = bx - ax, dy = by - ay;
  const std::int64_t stepX = dx > 0 ? 1 : dx < 0 ? -1 : 0;
  const std::int64_t stepY = dy > 0 ? 1 : dy < 0 ? -1 : 0;
  std::int64_t x = ax >> kBits, y = ay >> kBits;
  const std::int64_t toX = bx >> kBits, toY = by >> kBits;
  // The distances to the next vertical and horizontal lines, each times the
  // segment's extent on the other axis, compared: the segment meets first
  // the line of the smaller. Each grows by a side times that extent as its
  // line is crossed.
  const std::int64_t extentX = std::abs(dx), extentY = std::abs(dy);
  std::int64_t alongX = std::abs((stepX > 0 ? x + 1 : x) * kSide - ax) * extentY;
  std::int64_t alongY = std::abs((stepY > 0 ? y + 1 : y) * kSide - ay) * extentX;
  // The cells run monotonously from a's to b's on each axis: an axis
  // already at b's cell moves no more (b may lie on the line that leads on
  // out of it, and stays in it).
  while (x != toX && y != toY) {
    if (alongX < alongY) {
      x += stepX, alongX += kSide * extentY;
    } else if (alongY < alongX) {
      y += stepY, alongY += kSide * extentX;
    } else {
      grid.Mark(stepX > 0 ? x + 1 : x, stepY > 0 ? y + 1 : y);
      x += stepX, alongX += kSide * extentY;
      y += stepY, alongY += kSide * extentX;
    }
    grid.Mark(x, y);
  }
  while (x != toX) x += stepX, grid.Mark(x, y);
  while (y != toY) y += stepY, grid.Mark(x, y);
}

}  // namespace fractales::segment_cells
