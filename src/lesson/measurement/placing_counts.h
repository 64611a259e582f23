#pragma once
// Every placing's boxes at once. Each placing shifts the grid by whole
// quarters of a box, so each of its boxes is a block of 4 x 4 quarter cells:
// the quarter cells the walk passes through are marked once, in a bitset
// of quarter cells, and each placing's count is the number of its blocks
// holding a mark, found by or-ing rows and neighbouring bits. A point's
// quarter cell is its coordinates shifted by kQuarterBits, and its box at
// placing (i, j) ((x >> kQuarterBits) - i) / 4, floored: the same box as
// MarkFixed's.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "lesson/measurement/box_count.h"

namespace fractales {

using PlacingCounts = std::array<std::int64_t, kOffsetsPerAxis * kOffsetsPerAxis>;

// Every placing's count at one size, the walk converted as ToFixed does
// (without leaving runs out: a point in the quarter cell of the one before
// adds nothing); none where a point lies so near the grid's edge that
// MarkFixed would hold it in by clamping, or where the grid is too large.
std::optional<PlacingCounts> CountEveryPlacing(const std::vector<WalkPoint>& walk, const WalkBounds& bounds,
                                               double size, WalkPoint origin, std::int64_t columns, std::int64_t rows);

}  // namespace fractales
