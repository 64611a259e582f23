/*
 * Draws lines into the framebuffer in whole-number arithmetic. PixelFor rounds and clamps the
 * coordinates. RasteriseLine then puts the end with the smaller x first, walks the longer axis
 * over its on-screen steps only, and tests the shorter axis at each pixel.
 */
#include "platform/line_rasteriser.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "common/rounding.h"

namespace fractales {
namespace {

constexpr double kFarLimit = 268435456.0;  // 2^28

std::int64_t Coordinate(float value) {
  const double clamped = std::clamp(static_cast<double>(value), -kFarLimit, kFarLimit);
  return static_cast<std::int64_t>(RoundHalfEven(clamped));
}

// Does no range check; a point off the screen must be filtered out before the call.
inline void Plot(Framebuffer& pixels, std::int64_t x, std::int64_t y, std::uint8_t colour) {
  pixels[static_cast<std::size_t>(y * kScreenWidth + x)] = colour;
}

// floor(k * shorter / longer + 3/4), exactly, for k, shorter >= 0 and longer > 0.
inline std::int64_t MinorOffset(std::int64_t k, std::int64_t shorter, std::int64_t longer) {
  // For k = 2, shorter 3 and longer 4 this is (24 + 12) / 16 = 2. With coordinates within 2^28
  // either way, a span is at most 2^29 and 4 * k * shorter at most 2^60, which fits.
  return (4 * k * shorter + 3 * longer) / (4 * longer);
}

}  // namespace

std::optional<PixelPoint> PixelFor(PointF point) {
  if (std::isnan(point.x) || std::isnan(point.y)) return std::nullopt;
  return PixelPoint{Coordinate(point.x), Coordinate(point.y)};
}

void RasteriseLine(Framebuffer& pixels, PixelPoint a, PixelPoint b, std::uint8_t colour) {
  if (b.x < a.x) std::swap(a, b);
  const std::int64_t dx = b.x - a.x;
  const std::int64_t dy = b.y >= a.y ? b.y - a.y : a.y - b.y;
  const std::int64_t stepY = b.y >= a.y ? 1 : -1;
  // Without this case MinorOffset would divide by a longer axis of 0.
  if (dx == 0 && dy == 0) {
    if (a.x >= 0 && a.x < kScreenWidth && a.y >= 0 && a.y < kScreenHeight) Plot(pixels, a.x, a.y, colour);
    return;
  }
  if (dx >= dy) {
    // x is the longer axis: only the steps whose x is on the screen matter.
    const std::int64_t first = std::max<std::int64_t>(0, -a.x);
    const std::int64_t last = std::min<std::int64_t>(dx, kScreenWidth - 1 - a.x);
    for (std::int64_t k = first; k <= last; ++k) {
      const std::int64_t y = a.y + stepY * MinorOffset(k, dy, dx);
      if (y >= 0 && y < kScreenHeight) Plot(pixels, a.x + k, y, colour);
    }
    return;
  }
  // y is the longer axis, walked from a's end in the direction of b.
  const std::int64_t first = stepY > 0 ? std::max<std::int64_t>(0, -a.y) : std::max<std::int64_t>(0, a.y - (kScreenHeight - 1));
  // Going up, y is a.y - k: from a.y = 500 on 480 rows, the walk starts at k = 21, row 479.
  const std::int64_t last = stepY > 0 ? std::min<std::int64_t>(dy, kScreenHeight - 1 - a.y) : std::min<std::int64_t>(dy, a.y);
  for (std::int64_t k = first; k <= last; ++k) {
    const std::int64_t x = a.x + MinorOffset(k, dx, dy);
    if (x >= 0 && x < kScreenWidth) Plot(pixels, x, a.y + stepY * k, colour);
  }
}

}  // namespace fractales
