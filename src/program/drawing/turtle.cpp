#include "program/drawing/turtle.h"

#include <array>
#include <cmath>

namespace fractales {
namespace {

// The program's own degree factor has its table made at build time by the
// native C library, so that a browser build, whose C library rounds a few of
// these values differently in the last bit, draws the same pixels.
#include "direction_table.inc"

}  // namespace

void DirectionTable::Fill(float degreeFactor) {
  factorBits_ = FactorBits(degreeFactor);
  if (factorBits_ == FactorBits(kPrecomputedDegreeFactor)) {
    entries_ = kPrecomputedDirections.data();
    return;
  }
  computed_.resize(2 * kLowestHeading + 1);
  for (int heading = -kLowestHeading; heading <= kLowestHeading; ++heading) {
    // The direction is formed in double from the single-precision factor.
    const double direction = heading * static_cast<double>(degreeFactor);
    computed_[static_cast<std::size_t>(heading + kLowestHeading)] = {std::cos(direction), std::sin(direction)};
  }
  entries_ = computed_.data();
}

}  // namespace fractales
