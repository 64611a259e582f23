// The page's canvas gets the screen as RGBA: each pixel's colour number (its
// low four bits) through the palette, opaque; after the first time, only the
// rectangle that changed.
#include "hosts/web/web_canvas_rgba.h"
#include "hosts/web/web_editor_answer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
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

// The pixels of `pixels` that differ from `rgba` read through the PC's
// colours, and whether each is opaque.
std::size_t WrongPixels(const Framebuffer& pixels, const std::uint8_t* rgba) {
  std::size_t wrong = 0;
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const auto& colour = kPcColours[pixels[i] % 16];
    const bool right = rgba[4 * i] == colour[0] && rgba[4 * i + 1] == colour[1] && rgba[4 * i + 2] == colour[2] &&
                       rgba[4 * i + 3] == 255;
    wrong += right ? 0 : 1;
  }
  return wrong;
}

// The smallest rectangle holding every pixel where the two screens differ,
// found pixel by pixel.
std::optional<PixelRect> DifferenceBox(const Framebuffer& before, const Framebuffer& after) {
  int left = kScreenWidth, right = -1, top = kScreenHeight, bottom = -1;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const std::size_t i = static_cast<std::size_t>(y * kScreenWidth + x);
      if (before[i] == after[i]) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return std::nullopt;
  return PixelRect{left, top, right - left + 1, bottom - top + 1};
}

TEST(WebCanvas, OnlyTheRectangleThatChangedIsConvertedAndTheWholeCopyStaysRight) {
  auto screen = std::make_unique<Framebuffer>();
  for (std::size_t i = 0; i < screen->size(); ++i) (*screen)[i] = static_cast<std::uint8_t>(i * 7 + i / 640);
  CanvasRgba canvas;
  const std::optional<PixelRect> first = canvas.Update(*screen);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(*first, (PixelRect{0, 0, kScreenWidth, kScreenHeight})) << "the first update is the whole screen";
  EXPECT_EQ(WrongPixels(*screen, canvas.Rgba()), 0u);
  EXPECT_FALSE(canvas.Update(*screen).has_value()) << "the same pixels again change nothing";

  // Changes at the screen's corners, inside one 8-pixel word and across two,
  // a colour number changed only in its high bits, and a pixel set back to
  // what it was painted as.
  struct Point {
    int x;
    int y;
    std::uint8_t add;
  };
  struct Case {
    const char* what;
    std::vector<Point> points;
  };
  const std::vector<Case> cases = {
      {"the top left pixel", {{0, 0, 1}}},
      {"the bottom right pixel", {{639, 479, 3}}},
      {"the middle of a word", {{203, 100, 5}}},
      {"two pixels in two words of two rows", {{7, 10, 1}, {8, 11, 1}}},
      {"a colour's high bits only, which still differ from the copy", {{320, 240, 16}}},
      {"far corners of the screen", {{1, 478, 2}, {638, 1, 2}}},
  };
  for (const Case& c : cases) {
    const Framebuffer before = *screen;
    for (const Point& p : c.points) (*screen)[static_cast<std::size_t>(p.y * kScreenWidth + p.x)] += p.add;
    const std::optional<PixelRect> changed = canvas.Update(*screen);
    EXPECT_EQ(changed, DifferenceBox(before, *screen)) << c.what;
    EXPECT_EQ(WrongPixels(*screen, canvas.Rgba()), 0u) << c.what;
  }

  // Random strokes, some of them undone before the next update: the box is
  // always the one against what was painted last.
  std::mt19937 random(20261221);
  for (int round = 0; round < 40; ++round) {
    const Framebuffer painted = *screen;
    const int strokes = static_cast<int>(random() % 4);
    for (int stroke = 0; stroke < strokes; ++stroke) {
      const int y = static_cast<int>(random() % kScreenHeight);
      const int x = static_cast<int>(random() % kScreenWidth);
      const int length = static_cast<int>(random() % 40) + 1;
      for (int i = 0; i < length && x + i < kScreenWidth; ++i) {
        (*screen)[static_cast<std::size_t>(y * kScreenWidth + x + i)] = static_cast<std::uint8_t>(random() % 16);
      }
    }
    if (round % 5 == 0) *screen = painted;
    EXPECT_EQ(canvas.Update(*screen), DifferenceBox(painted, *screen)) << "round " << round;
    EXPECT_EQ(WrongPixels(*screen, canvas.Rgba()), 0u) << "round " << round;
  }

  canvas.Forget();
  EXPECT_EQ(canvas.Update(*screen), (PixelRect{0, 0, kScreenWidth, kScreenHeight})) << "after Forget, the whole screen";
  EXPECT_EQ(WrongPixels(*screen, canvas.Rgba()), 0u);
}

}  // namespace
}  // namespace fractales
