#include <gtest/gtest.h>

#include <random>
#include <set>
#include <utility>
#include <vector>

#include "services/screen_model.h"

namespace fractales {
namespace {

using Pixels = std::set<std::pair<int, int>>;

Pixels LitPixels(const ScreenModel& screen) {
  Pixels lit;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (screen.PixelAt(x, y) != 0) lit.insert({x, y});
    }
  }
  return lit;
}

Pixels Line(PointF a, PointF b) {
  ScreenModel screen;
  screen.DrawLine(a, b);
  return LitPixels(screen);
}

Pixels Shifted(const Pixels& pixels, int dx, int dy) {
  Pixels out;
  for (auto [x, y] : pixels) out.insert({x + dx, y + dy});
  return out;
}

TEST(LineRule, ShortLinesInAllEightDirections) {
  // At step k along the longer axis the shorter one has moved
  // floor(k * shorter / longer + 3/4), walking from the end with smaller x.
  struct Case {
    int x1, y1, x2, y2;
    Pixels expected;  // relative to (100, 100)
  };
  const Case cases[] = {
      {0, 0, 3, 1, {{0, 0}, {1, 1}, {2, 1}, {3, 1}}},                  // east, shallow down
      {3, 1, 0, 0, {{0, 0}, {1, 1}, {2, 1}, {3, 1}}},                  // west: same pixels
      {0, 1, 3, 0, {{0, 1}, {1, 0}, {2, 0}, {3, 0}}},                  // east, shallow up
      {0, 0, 1, 3, {{0, 0}, {1, 1}, {1, 2}, {1, 3}}},                  // south, steep
      {0, 3, 1, 0, {{0, 3}, {1, 2}, {1, 1}, {1, 0}}},                  // north, steep
      {1, 0, 0, 3, {{0, 3}, {1, 2}, {1, 1}, {1, 0}}},                  // south-west: from the smaller x
      {0, 0, 5, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},  // 2/5 slope
      {0, 0, 4, 1, {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}},          // k/4 + 3/4 reaches 1 at k = 1
      {0, 5, 4, 5, {{0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 5}}},          // horizontal
      {2, 3, 2, 0, {{2, 0}, {2, 1}, {2, 2}, {2, 3}}},                  // vertical, upward
      {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},                  // diagonal
      {3, 0, 0, 3, {{0, 3}, {1, 2}, {2, 1}, {3, 0}}},                  // anti-diagonal
      {4, 4, 4, 4, {{4, 4}}},                                          // a single point
  };
  for (const Case& c : cases) {
    const Pixels got = Line({100.0f + static_cast<float>(c.x1), 100.0f + static_cast<float>(c.y1)},
                            {100.0f + static_cast<float>(c.x2), 100.0f + static_cast<float>(c.y2)});
    EXPECT_EQ(got, Shifted(c.expected, 100, 100)) << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
  }
}

TEST(LineRule, CoordinatesRoundToNearestWithHalvesToEven) {
  struct Case {
    PointF a, b;
    Pixels expected;
  };
  const Case cases[] = {
      {{10.5f, 10.5f}, {12.5f, 12.5f}, {{10, 10}, {11, 11}, {12, 12}}},  // 10.5 -> 10, 12.5 -> 12
      {{11.5f, 20.4f}, {11.5f, 21.6f}, {{12, 20}, {12, 21}, {12, 22}}},  // 11.5 -> 12
      {{-0.5f, 0.0f}, {0.49f, 0.0f}, {{0, 0}}},                          // -0.5 -> 0
      {{3.5f, 4.5f}, {3.5f, 4.5f}, {{4, 4}}},
  };
  for (const Case& c : cases) EXPECT_EQ(Line(c.a, c.b), c.expected);
}

TEST(LineRule, AToBEqualsBToA) {
  std::mt19937 random(12345);
  std::uniform_real_distribution<float> x(-40.0f, 680.0f), y(-40.0f, 520.0f);
  for (int i = 0; i < 300; ++i) {
    const PointF a{x(random), y(random)}, b{x(random), y(random)};
    ASSERT_EQ(Line(a, b), Line(b, a)) << a.x << "," << a.y << " " << b.x << "," << b.y;
  }
}

TEST(LineRule, EdgesClipWithoutCrashing) {
  // A line to x = 640 ends at 639, one to y = 480 at 479.
  const Pixels bottom = Line({0, 479}, {640, 479});
  EXPECT_EQ(bottom.size(), 640u);
  EXPECT_TRUE(bottom.count({639, 479}));
  const Pixels right = Line({639, 40}, {639, 480});
  EXPECT_EQ(right.size(), 440u);
  EXPECT_TRUE(right.count({639, 479}));
  // Only the part on the screen is drawn, and it is the part the whole line has.
  Pixels clipped = Line({-10, -20}, {10, 20});
  Pixels expected;
  for (auto [px, py] : Shifted(Line({90, 80}, {110, 120}), -100, -100)) {
    if (px >= 0 && py >= 0) expected.insert({px, py});
  }
  EXPECT_EQ(clipped, expected);
  EXPECT_TRUE(Line({-5, -5}, {-1, -100}).empty());
  EXPECT_TRUE(Line({700, 10}, {900, 400}).empty());
  // Far away and not-a-number end points draw what lies on the screen, or nothing.
  EXPECT_FALSE(Line({-1e30f, 240}, {1e30f, 240}).empty());
  EXPECT_EQ(Line({320, -3e38f}, {320, 3e38f}).size(), 480u);
  EXPECT_TRUE(Line({std::nanf(""), 0}, {10, 10}).empty());
}

TEST(DrawLine, ColoursAndTheGraphicsPosition) {
  ScreenModel screen;
  EXPECT_EQ(screen.GraphicsPosition().x, 320.0f);
  EXPECT_EQ(screen.GraphicsPosition().y, 240.0f);
  screen.DrawLine({10.0f, 10.0f}, 7);  // from the graphics position
  EXPECT_EQ(screen.PixelAt(320, 240), 7);
  EXPECT_EQ(screen.PixelAt(10, 10), 7);
  EXPECT_EQ(screen.GraphicsPosition().x, 10.0f);
  const std::pair<int, std::uint8_t> colours[] = {{-1, 15}, {0, 0}, {1, 1}, {15, 15}, {16, 15}, {255, 15}};
  for (auto [colour, drawn] : colours) {
    screen.DrawLine({10.0f, 20.0f}, {10.0f, 20.0f});
    screen.DrawLine({12.0f, 20.0f}, colour);
    EXPECT_EQ(screen.PixelAt(12, 20), drawn) << colour;
  }
  screen.DrawLine({30.0f, 30.0f}, {31.0f, 30.0f});  // no colour: the foreground
  EXPECT_EQ(screen.PixelAt(30, 30), 15);
  EXPECT_EQ(screen.DrawLineCount(), 1u + 2 * std::size(colours) + 1);
}

}  // namespace
}  // namespace fractales
