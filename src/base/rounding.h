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

// The nearest integer, halves away from zero: std::llround's answer, worked
// out inline below 2^52 in magnitude, where the truncated whole part and the
// fraction are exact.
inline std::int64_t RoundHalfAway(double value) {
  if (std::fabs(value) < 4503599627370496.0) {
    const auto whole = static_cast<std::int64_t>(value);
    const double fraction = value - static_cast<double>(whole);
    return whole + (fraction >= 0.5 ? 1 : 0) - (fraction <= -0.5 ? 1 : 0);
  }
  return std::llround(value);
}

// The same rule for a single-precision value of magnitude below 2^22, where
// the truncated whole part and the fraction are exact in single precision.
// The portable rule decides halves without a branch: the fraction of a pixel
// coordinate is as likely above a half as below, and a mispredicted branch
// per coordinate cost more than all the rest of the rounding.
inline constexpr float kSmallSingleLimit = 4194304.0f;  // 2^22

// The portable rule, in any rounding mode.
inline std::int32_t RoundSmallHalfEvenPortably(float value) {
  const auto whole = static_cast<std::int32_t>(value);
  const float fraction = value - static_cast<float>(whole);
  const std::int32_t odd = whole & 1;
  const std::int32_t up = static_cast<std::int32_t>(fraction > 0.5f) | (static_cast<std::int32_t>(fraction == 0.5f) & odd);
  const std::int32_t down =
      static_cast<std::int32_t>(fraction < -0.5f) | (static_cast<std::int32_t>(fraction == -0.5f) & odd);
  return whole + up - down;
}

inline std::int32_t RoundSmallHalfEven(float value) {
#if defined(__SSE2__)
  // The processor's own conversion rounds in the current mode: halves to
  // even in the usual one, the one the program runs in, and to one of the
  // two neighbouring integers in any. Its answer is checked rather than the
  // mode read (reading the control register at every coordinate took half
  // the drawing's time): the distance to the value is exact here (Sterbenz's
  // lemma; when it is not, the value is below a half and the neighbour is
  // odd and a half or more away, which the check refuses), and the answer is
  // kept when it is under a half, or a half to an even integer. The check is
  // a branch that always goes the same way in the usual mode, so the drawing
  // does not wait for it.
  const std::int32_t converted = _mm_cvtss_si32(_mm_set_ss(value));
  const float distance = std::fabs(value - static_cast<float>(converted));
  if (distance < 0.5f || (distance == 0.5f && (converted & 1) == 0)) return converted;
#elif defined(__wasm__)
  // WebAssembly's own rounding (f32.nearest) has no modes: always to the
  // nearest, halves to even.
  return static_cast<std::int32_t>(__builtin_nearbyintf(value));
#endif
  return RoundSmallHalfEvenPortably(value);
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
