#pragma once
// The one line rule of the screen: from the end point with the smaller x, one
// pixel per step along the longer axis; at step k the shorter axis has moved
// floor(k * shorter / longer + 3/4). Both end points are drawn, and pixels
// that fall outside the screen are skipped.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

#include "base/rounding.h"
#include "services/screen_geometry.h"

namespace fractales {

// The pixel a single-precision coordinate pair stands for: each coordinate
// rounded to the nearest integer, halves to even. Coordinates far beyond the
// screen are pulled in to +-2^28 so that the arithmetic of the line rule stays
// exact; nothing on the screen changes for lines the program can draw.
// Gives nothing for a coordinate that is not a number. Inline: every DrawLine
// rounds its point.
inline constexpr double kFarCoordinate = 268435456.0;  // 2^28

inline std::int64_t PixelCoordinate(float value) {
  if (std::fabs(value) < kSmallSingleLimit) return RoundSmallHalfEven(value);
  return static_cast<std::int64_t>(RoundHalfEven(std::clamp(static_cast<double>(value), -kFarCoordinate, kFarCoordinate)));
}

inline std::optional<PixelPoint> PixelFor(PointF point) {
  if (std::isnan(point.x) || std::isnan(point.y)) return std::nullopt;
  return PixelPoint{PixelCoordinate(point.x), PixelCoordinate(point.y)};
}

namespace line_detail {

// A negative coordinate, seen unsigned, is larger than any on the screen.
inline bool OnScreen(PixelPoint point) {
  return static_cast<std::uint64_t>(point.x) < kScreenWidth && static_cast<std::uint64_t>(point.y) < kScreenHeight;
}

// A line whose end points are both on the screen: every pixel of it lies in
// the box of its end points, so nothing needs clipping, and the minor offset
// can be counted up step by step instead of divided out at each step. The
// running numerator is 4 * k * shorter + 3 * longer, less 4 * longer for each
// unit the minor axis has moved; it stays below 4 * longer, and
// shorter <= longer, so one comparison per step keeps the offset exact.
inline void RasteriseOnScreen(Framebuffer& pixels, PixelPoint a, PixelPoint b, std::uint8_t colour) {
  if (b.x < a.x) std::swap(a, b);
  const std::int64_t dx = b.x - a.x;
  const std::int64_t dy = b.y >= a.y ? b.y - a.y : a.y - b.y;
  const std::int64_t stepY = b.y >= a.y ? 1 : -1;
  const bool alongX = dx >= dy;
  const std::int64_t longer = alongX ? dx : dy;
  const std::int64_t shorter = alongX ? dy : dx;
  const std::ptrdiff_t majorStride = alongX ? 1 : stepY * kScreenWidth;
  const std::ptrdiff_t minorStride = alongX ? stepY * kScreenWidth : 1;
  std::uint8_t* pixel = &pixels[static_cast<std::size_t>(a.y * kScreenWidth + a.x)];
  const std::int64_t limit = 4 * longer;
  std::int64_t numerator = 3 * longer;
  *pixel = colour;
  for (std::int64_t k = 1; k <= longer; ++k) {
    pixel += majorStride;
    numerator += 4 * shorter;
    if (numerator >= limit) {
      numerator -= limit;
      pixel += minorStride;
    }
    *pixel = colour;
  }
}

}  // namespace line_detail

// A line with an end point off the screen, clipped step by step.
void RasteriseClippedLine(Framebuffer& pixels, PixelPoint a, PixelPoint b, std::uint8_t colour);

// Inline: the tracer draws a line per segment, nearly always on the screen.
inline void RasteriseLine(Framebuffer& pixels, PixelPoint a, PixelPoint b, std::uint8_t colour) {
  if (line_detail::OnScreen(a) && line_detail::OnScreen(b)) {
    line_detail::RasteriseOnScreen(pixels, a, b, colour);
    return;
  }
  RasteriseClippedLine(pixels, a, b, colour);
}

}  // namespace fractales
