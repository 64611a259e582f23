#include "frontend/projector_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <tuple>

#include "scripts/headless_session.h"
#include "scripts/key_script.h"
#include "services/screen_model.h"

namespace fractales {
namespace {

// WCAG 2's contrast ratio of a colour against black, from its definition.
double ContrastAgainstBlack(const Rgb& colour) {
  const auto linear = [](std::uint8_t component) {
    const double c = component / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  const double luminance = 0.2126 * linear(colour.r) + 0.7152 * linear(colour.g) + 0.0722 * linear(colour.b);
  return (luminance + 0.05) / 0.05;
}

// The orders are drawn in colours 1 to 7; the text, the grid and the dots in 15.
constexpr int kDrawnColours[] = {1, 2, 3, 4, 5, 6, 7, kForegroundColour};

TEST(ProjectorView, EveryColourIsAtLeastThreeToOneAgainstBlackAndEachOrderKeepsItsOwn) {
  // Why: the PC's dark blue and dark red are not.
  EXPECT_LT(ContrastAgainstBlack(Palette8Bit()[1]), 3.0);
  EXPECT_LT(ContrastAgainstBlack(Palette8Bit()[4]), 3.0);
  const auto& palette = ProjectorPalette();
  EXPECT_EQ(palette[0], (Rgb{0, 0, 0}));
  for (int colour = 1; colour < kColourCount; ++colour) {
    EXPECT_GE(ContrastAgainstBlack(palette[static_cast<std::size_t>(colour)]), 3.0) << "colour " << colour;
  }
  std::set<std::tuple<int, int, int>> distinct;
  for (const int colour : kDrawnColours) {
    const Rgb& c = palette[static_cast<std::size_t>(colour)];
    distinct.emplace(c.r, c.g, c.b);
  }
  EXPECT_EQ(distinct.size(), std::size(kDrawnColours));
  // The colours that were clear enough stay as they were.
  for (const int colour : {2, 3, 5, 6, 7, 15}) {
    EXPECT_EQ(palette[static_cast<std::size_t>(colour)], Palette8Bit()[static_cast<std::size_t>(colour)]);
  }
}

TEST(ProjectorView, AOnePixelLineBecomesTwoAndWhiteStaysAsItIs) {
  ScreenModel screen;
  screen.SetGraphicsMode();
  screen.DrawLine(PointF{100, 50}, PointF{100, 50});
  screen.DrawLine(PointF{200, 50}, 4);          // horizontal, dark red
  screen.DrawLine(PointF{300, 300}, PointF{400, 300});  // white
  screen.DrawLine(PointF{300, 100}, PointF{300, 100});
  screen.DrawLine(PointF{300, 140}, 2);         // vertical, green
  const Framebuffer heavy = ProjectorPixels(screen.Pixels());
  const auto at = [&](int x, int y) { return heavy[static_cast<std::size_t>(y * kScreenWidth + x)]; };
  // The red line covers its white starting dot: 100 to 200, and one more.
  EXPECT_EQ(at(99, 50), 0);
  for (int x = 100; x <= 201; ++x) {
    EXPECT_EQ(at(x, 50), 4) << x;
    EXPECT_EQ(at(x, 51), 4) << x;
    EXPECT_EQ(at(x, 52), 0) << x;
  }
  EXPECT_EQ(at(202, 50), 0);
  for (int x = 300; x <= 400; ++x) EXPECT_EQ(at(x, 301), 0) << x;
  EXPECT_EQ(at(300, 99), 0);
  for (int y = 100; y <= 141; ++y) {
    EXPECT_EQ(at(300, y), 2) << y;
    EXPECT_EQ(at(301, y), 2) << y;
    EXPECT_EQ(at(302, y), 0) << y;
  }
}

TEST(ProjectorView, EveryFiguresFirstOrderIsAtLeastTwiceAsHeavyWithNothingDrawnLost) {
  for (int figure = 1; figure <= 6; ++figure) {
    HeadlessSession session(ParseKeyScript(std::to_string(figure)).value());
    session.Run();
    const Framebuffer& drawn = session.Screen().Pixels();
    const Framebuffer heavy = ProjectorPixels(drawn);
    int thin = 0, thick = 0;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
      if (drawn[i] != 0) {
        EXPECT_EQ(heavy[i], drawn[i]) << "figure " << figure << " pixel " << i;
      }
      const bool figureColour = [](std::uint8_t c) { return c != 0 && c != kForegroundColour; }(drawn[i]);
      thin += figureColour ? 1 : 0;
      thick += heavy[i] != 0 && heavy[i] != kForegroundColour ? 1 : 0;
    }
    EXPECT_GT(thin, 100) << "figure " << figure;
    EXPECT_GE(thick, 2 * thin) << "figure " << figure;
  }
}

}  // namespace
}  // namespace fractales
