#include "services/line_rasteriser.h"

#include <algorithm>
#include <utility>

namespace fractales {
namespace {

inline void Plot(Framebuffer& pixels, std::int64_t x, std::int64_t y, std::uint8_t colour) {
  pixels[static_cast<std::size_t>(y * kScreenWidth + x)] = colour;
}

// floor(k * shorter / longer + 3/4), exactly, for k, shorter >= 0 and longer > 0.
inline std::int64_t MinorOffset(std::int64_t k, std::int64_t shorter, std::int64_t longer) {
  return (4 * k * shorter + 3 * longer) / (4 * longer);
}

}  // namespace

void RasteriseClippedLine(Framebuffer& pixels, PixelPoint a, PixelPoint b, std::uint8_t colour) {
  if (b.x < a.x) std::swap(a, b);
  const std::int64_t dx = b.x - a.x;
  const std::int64_t dy = b.y >= a.y ? b.y - a.y : a.y - b.y;
  const std::int64_t stepY = b.y >= a.y ? 1 : -1;
  if (dx == 0 && dy == 0) return;  // a single point, off the screen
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
  const std::int64_t last = stepY > 0 ? std::min<std::int64_t>(dy, kScreenHeight - 1 - a.y) : std::min<std::int64_t>(dy, a.y);
  for (std::int64_t k = first; k <= last; ++k) {
    const std::int64_t x = a.x + MinorOffset(k, dx, dy);
    if (x >= 0 && x < kScreenWidth) Plot(pixels, x, a.y + stepY * k, colour);
  }
}

}  // namespace fractales
