#pragma once
// The geometry of the VGA screen the program was made for: 640x480 pixels of
// colour numbers 0-15 under a text layer of 80x30 cells of 8x16 pixels.

#include <array>
#include <cstdint>

namespace fractales {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;
inline constexpr int kTextRows = 30;
inline constexpr int kTextColumns = 80;
inline constexpr int kCellWidth = 8;
inline constexpr int kCellHeight = 16;

using Framebuffer = std::array<std::uint8_t, kScreenWidth * kScreenHeight>;

// A point in screen pixels, in single precision as the program computes it.
struct PointF {
  float x = 0;
  float y = 0;
};

// A whole pixel position; may lie outside the screen.
struct PixelPoint {
  std::int64_t x = 0;
  std::int64_t y = 0;
};

}  // namespace fractales
