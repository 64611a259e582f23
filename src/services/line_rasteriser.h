#pragma once
// The one line rule of the screen: from the end point with the smaller x, one
// pixel per step along the longer axis; at step k the shorter axis has moved
// floor(k * shorter / longer + 3/4). Both end points are drawn, and pixels
// that fall outside the screen are skipped.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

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
  return static_cast<std::int64_t>(RoundHalfEven(std::clamp(static_cast<double>(value), -kFarCoordinate, kFarCoordinate)));
}

inline std::optional<PixelPoint> PixelFor(PointF point) {
  if (std::isnan(point.x) || std::isnan(point.y)) return std::nullopt;
  return PixelPoint{PixelCoordinate(point.x), PixelCoordinate(point.y)};
}

void RasteriseLine(Framebuffer& pixels, PixelPoint a, PixelPoint b, std::uint8_t colour);

}  // namespace fractales
