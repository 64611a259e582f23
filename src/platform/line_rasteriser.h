#pragma once
// The one line rule of the screen: from the end point with the smaller x, one
// pixel per step along the longer axis; at step k the shorter axis has moved
// floor(k * shorter / longer + 3/4). Both end points are drawn, and pixels
// that fall outside the screen are skipped.

#include <cstdint>
#include <optional>

#include "platform/screen_geometry.h"

namespace fractales {

// The pixel a single-precision coordinate pair stands for: each coordinate
// rounded to the nearest integer, halves to even. Coordinates far beyond the
// screen are pulled in to +-2^28 so that the arithmetic of the line rule stays
// exact; nothing on the screen changes for lines the program can draw.
// Gives nothing for a coordinate that is not a number.
std::optional<PixelPoint> PixelFor(PointF point);

void RasteriseLine(Framebuffer& pixels, PixelPoint a, PixelPoint b, std::uint8_t colour);

}  // namespace fractales
