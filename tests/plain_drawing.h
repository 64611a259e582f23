#pragma once
// The drawing rules written out the slow, plain way, for the tests to hold
// the program's short cuts and its drawings against: rounding to nearest by
// the floating point's own rule, and the line rule as stated.

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <utility>

#include "services/screen_geometry.h"

namespace fractales {

// Nearest integer, halves to even: the floating point's own rounding to
// nearest, which the C library applies in nearbyint. It is set here, not
// assumed, so that the reference cannot drift with the mode.
inline double IeeeNearest(double value) {
  std::fesetround(FE_TONEAREST);
  return std::nearbyint(value);
}

inline std::optional<PixelPoint> PlainPixel(PointF point) {
  if (std::isnan(point.x) || std::isnan(point.y)) return std::nullopt;
  const auto coordinate = [](float v) {
    return static_cast<std::int64_t>(IeeeNearest(std::clamp(static_cast<double>(v), -268435456.0, 268435456.0)));
  };
  return PixelPoint{coordinate(point.x), coordinate(point.y)};
}

// The line rule as stated: from the end with the smaller x, one pixel per
// step of the longer axis, the shorter having moved floor(k * shorter /
// longer + 3/4) at step k; each pixel kept only if it is on the screen.
// Steps whose longer-axis coordinate is off the screen are skipped unseen,
// so that lines from far away take no time.
inline void PlainLine(Framebuffer& pixels, PointF from, PointF to, std::uint8_t colour) {
  auto a = PlainPixel(from), b = PlainPixel(to);
  if (!a || !b) return;
  if (b->x < a->x) std::swap(a, b);
  const std::int64_t dx = b->x - a->x, dy = std::abs(b->y - a->y), sign = b->y >= a->y ? 1 : -1;
  const std::int64_t longer = std::max(dx, dy), shorter = std::min(dx, dy);
  const std::int64_t major = dx >= dy ? a->x : sign * a->y;  // grows by one each step
  const std::int64_t majorLow = dx >= dy || sign > 0 ? 0 : -(kScreenHeight - 1);
  const std::int64_t majorHigh = dx >= dy ? kScreenWidth - 1 : sign > 0 ? kScreenHeight - 1 : 0;
  const std::int64_t first = std::max<std::int64_t>(0, majorLow - major);
  const std::int64_t last = std::min<std::int64_t>(longer, majorHigh - major);
  for (std::int64_t k = first; k <= last; ++k) {
    const std::int64_t minor = longer == 0 ? 0 : (4 * k * shorter + 3 * longer) / (4 * longer);
    const std::int64_t x = a->x + (dx >= dy ? k : minor), y = a->y + sign * (dx >= dy ? minor : k);
    if (x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight) pixels[static_cast<std::size_t>(y * kScreenWidth + x)] = colour;
  }
}

}  // namespace fractales
