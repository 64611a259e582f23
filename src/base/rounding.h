#pragma once
// The program's one rule for storing a real value into an integer: the nearest
// integer, halves to the even neighbour (2.5 gives 2, 3.5 gives 4).

#include <cmath>
#include <cstdint>
#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

namespace fractales {

// Rounds half to even regardless of the current floating-point rounding mode.
inline double RoundHalfEven(double value) {
  // Below 2^52 in magnitude the truncated whole part and the fraction are
  // exact, so plain integer steps decide; every pixel of a line comes this
  // way, and the result is the same as the general rule's below, bit for bit.
  if (std::fabs(value) < 4503599627370496.0) {
    const auto whole = static_cast<std::int64_t>(value);
    const double fraction = value - static_cast<double>(whole);
    if (fraction == 0.0) return value;  // keeps the sign of a zero
    if (fraction > 0.5 || (fraction == 0.5 && (whole & 1) != 0)) return static_cast<double>(whole + 1);
    if (fraction < -0.5 || (fraction == -0.5 && (whole & 1) != 0)) return static_cast<double>(whole - 1);
    return static_cast<double>(whole);
  }
  const double floor = std::floor(value);
  const double fraction = value - floor;
  if (fraction > 0.5) return floor + 1.0;
  if (fraction < 0.5) return floor;
  return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

// The same rule for a single-precision value of magnitude below 2^22, where
// the truncated whole part and the fraction are exact in single precision.
// The half-to-even decision is made without a branch: the fraction of a
// pixel coordinate is as likely above a half as below, and a mispredicted
// branch per coordinate cost more than all the rest of the rounding.
inline constexpr float kSmallSingleLimit = 4194304.0f;  // 2^22
#if defined(__SSE2__)
inline constexpr unsigned kMxcsrRoundingBits = 0x6000;  // 00: to nearest, halves to even
#endif
inline std::int32_t RoundSmallHalfEven(float value) {
#if defined(__SSE2__)
  // The processor's own conversion rounds this way in its usual mode, the
  // one the program runs in; in any other it is not used.
  if ((_mm_getcsr() & kMxcsrRoundingBits) == 0) return _mm_cvtss_si32(_mm_set_ss(value));
#endif
  const auto whole = static_cast<std::int32_t>(value);
  const float fraction = value - static_cast<float>(whole);
  const std::int32_t odd = whole & 1;
  const std::int32_t up = static_cast<std::int32_t>(fraction > 0.5f) | (static_cast<std::int32_t>(fraction == 0.5f) & odd);
  const std::int32_t down =
      static_cast<std::int32_t>(fraction < -0.5f) | (static_cast<std::int32_t>(fraction == -0.5f) & odd);
  return whole + up - down;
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
