// The page's canvas gets the screen as RGBA: each pixel's colour number (its
// low four bits) through the palette, opaque.
#include "hosts/web/web_editor_answer.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace fractales {
namespace {

// The PC's 16 colours in 8-bit components, as every VGA shows them.
constexpr std::array<std::array<std::uint8_t, 3>, 16> kPcColours = {{
    {0, 0, 0}, {0, 0, 170}, {0, 170, 0}, {0, 170, 170}, {170, 0, 0}, {170, 0, 170}, {170, 85, 0}, {170, 170, 170},
    {85, 85, 85}, {85, 85, 255}, {85, 255, 85}, {85, 255, 255}, {255, 85, 85}, {255, 85, 255}, {255, 255, 85},
    {255, 255, 255},
}};

TEST(WebCanvas, EachPixelIsItsColourThroughThePaletteAndOpaque) {
  // Every byte value somewhere, so the bits above the colour number show up
  // if they were used.
  auto pixels = std::make_unique<Framebuffer>();
  for (std::size_t i = 0; i < pixels->size(); ++i) (*pixels)[i] = static_cast<std::uint8_t>(i * 37 + i / 640);
  std::array<Rgb, kColourCount> odd{};
  for (int colour = 0; colour < kColourCount; ++colour) {
    odd[static_cast<std::size_t>(colour)] = {static_cast<std::uint8_t>(colour + 1), static_cast<std::uint8_t>(100 + colour),
                                             static_cast<std::uint8_t>(250 - colour)};
  }
  struct Case {
    const char* what;
    bool pcPalette;
  };
  for (const Case c : {Case{"the PC's palette", true}, Case{"a palette given", false}}) {
    std::vector<std::uint8_t> rgba(pixels->size() * 4, 0x5A);
    if (c.pcPalette) WriteRgba(*pixels, rgba.data());
    else WriteRgba(*pixels, rgba.data(), odd);
    std::size_t wrong = 0;
    for (std::size_t i = 0; i < pixels->size(); ++i) {
      const std::size_t colour = (*pixels)[i] % 16;
      const std::array<std::uint8_t, 4> want =
          c.pcPalette ? std::array<std::uint8_t, 4>{kPcColours[colour][0], kPcColours[colour][1], kPcColours[colour][2], 255}
                      : std::array<std::uint8_t, 4>{odd[colour].r, odd[colour].g, odd[colour].b, 255};
      for (std::size_t byte = 0; byte < 4; ++byte) wrong += rgba[4 * i + byte] != want[byte] ? 1 : 0;
    }
    EXPECT_EQ(wrong, 0u) << c.what;
  }
}

}  // namespace
}  // namespace fractales
