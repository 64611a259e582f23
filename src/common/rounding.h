#pragma once
// The program's one rule for storing a real value into an integer: the nearest
// integer, halves to the even neighbour (2.5 gives 2, 3.5 gives 4).

#include <cmath>
#include <cstdint>

namespace fractales {

// Rounds half to even regardless of the current floating-point rounding mode.
inline double RoundHalfEven(double value) {
  const double floor = std::floor(value);
  const double fraction = value - floor;
  if (fraction > 0.5) return floor + 1.0;
  if (fraction < 0.5) return floor;
  return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

// The 16-bit integer nearest to `value`, or nothing when it lies outside
// -32768..32767 (or is not a number).
inline bool RoundToInt16(double value, std::int16_t& out) {
  const double rounded = RoundHalfEven(value);
  if (!(rounded >= -32768.0 && rounded <= 32767.0)) return false;
  out = static_cast<std::int16_t>(rounded);
  return true;
}

}  // namespace fractales
