#include "frontend/projector_view.h"

#include <cstddef>
#include <utility>

namespace fractales {
namespace {

constexpr std::uint8_t kBlack = 0;
// Right, below and both: a pixel becomes a square of two by two.
constexpr std::pair<int, int> kNeighbours[] = {{1, 0}, {0, 1}, {1, 1}};

std::array<Rgb, kColourCount> MakeProjectorPalette() {
  std::array<Rgb, kColourCount> colours = Palette8Bit();
  // Dark blue (1.6:1) and dark red (2.7:1) take their bright twins, which no
  // order is drawn in; dark grey (2.8:1), drawn by none, a mid grey.
  colours[1] = colours[9];
  colours[4] = colours[12];
  colours[8] = Rgb{0x80, 0x80, 0x80};
  return colours;
}

bool IsFigureColour(std::uint8_t colour) { return colour != kBlack && colour != kForegroundColour; }

}  // namespace

const std::array<Rgb, kColourCount>& ProjectorPalette() {
  static const std::array<Rgb, kColourCount> kPalette = MakeProjectorPalette();
  return kPalette;
}

Framebuffer ProjectorPixels(const Framebuffer& pixels) {
  Framebuffer heavy = pixels;
  const auto at = [](int x, int y) { return static_cast<std::size_t>(y) * kScreenWidth + static_cast<std::size_t>(x); };
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const std::uint8_t colour = pixels[at(x, y)] & 0x0F;
      if (!IsFigureColour(colour)) continue;
      for (const auto& [dx, dy] : kNeighbours) {
        if (x + dx >= kScreenWidth || y + dy >= kScreenHeight) continue;
        // Only black gives way: the drawing's own pixels, the text and the grid stay.
        const std::size_t next = at(x + dx, y + dy);
        if ((pixels[next] & 0x0F) == kBlack && heavy[next] == kBlack) heavy[next] = colour;
      }
    }
  }
  return heavy;
}

}  // namespace fractales
