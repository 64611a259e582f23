// The drawing hot path takes short cuts: cosines and sines looked up per
// whole-degree heading, an integer rounding, an unclipped incremental walk
// for lines on the screen. Each must give exactly what the plain definitions
// give, bit for bit; here they are checked against those definitions, written
// out the slow way, on every segment of every order of every figure.

#include <gtest/gtest.h>

#include <bit>
#include <cfenv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "base/rounding.h"
#include "services/line_rasteriser.h"
#include "services/palette.h"
#include "plain_drawing.h"
#include "test_support.h"

namespace fractales {
namespace {

std::uint32_t Bits(float value) { return std::bit_cast<std::uint32_t>(value); }

// Traces one order and checks every segment's end point against the plain
// step (cosine and sine computed afresh), and the screen against the plain
// line rule drawn through the same points.
void ExpectPlainTrace(test_support::WatchedTracer& tracer, int figure, int order, bool fullSize) {
  ProgramState& state = tracer.state;
  state.drawing.currentFigure = static_cast<std::int16_t>(figure);
  const Figure& record = state.CurrentFigure();
  state.drawing.drawScale = fullSize ? 1.0f : 0.4f;
  const PointF start{static_cast<float>(fullSize ? record.startX : record.thumbX),
                     static_cast<float>(fullSize ? record.startY : record.thumbY)};
  state.turtle.x = start.x;
  state.turtle.y = start.y;
  state.drawing.firstDepth = state.drawing.lastDepth = static_cast<std::int16_t>(DepthOfOrder(order));
  tracer.screen.ClearScreen();
  tracer.keys.segments.clear();
  TraceFigure(state);

  const double step = state.turtle.stepLength;
  const double factor = state.drawing.degreeFactor;
  Framebuffer expected{};
  PlainLine(expected, start, start, kForegroundColour);
  PointF at = start;
  std::size_t mismatches = 0;
  for (const auto& segment : tracer.keys.segments) {
    const double direction = segment.heading * factor;
    const float x = static_cast<float>(static_cast<double>(at.x) + std::cos(direction) * step);
    const float y = static_cast<float>(static_cast<double>(at.y) + std::sin(direction) * step);
    if (Bits(x) != Bits(segment.x) || Bits(y) != Bits(segment.y)) ++mismatches;
    PlainLine(expected, at, PointF{segment.x, segment.y}, LineColour(segment.colour));
    at = PointF{segment.x, segment.y};
  }
  EXPECT_EQ(mismatches, 0u) << "figure " << figure << " order " << order << (fullSize ? " full size" : " thumbnail");
  EXPECT_TRUE(tracer.screen.Pixels() == expected)
      << "figure " << figure << " order " << order << (fullSize ? " full size" : " thumbnail");
}

TEST(HotPathExactness, EveryOrderOfEveryFigureStepsAndDrawsAsThePlainFormulas) {
  test_support::WatchedTracer tracer;
  tracer.state.pauseAtFullSize = false;
  for (int figure = 1; figure <= kFigureCount; ++figure) {
    const int orders = tracer.state.catalogue.figures[static_cast<std::size_t>(figure)].orderCount;
    for (int order = 1; order <= orders; ++order) {
      for (const bool fullSize : {true, false}) ExpectPlainTrace(tracer, figure, order, fullSize);
    }
  }
}

TEST(HotPathExactness, ADifferentDegreeFactorIsHonouredAndTheUsualOneComesBack) {
  test_support::WatchedTracer tracer;
  tracer.state.pauseAtFullSize = false;
  for (const float factor : {0.0174532924f, 0.02f, -0.0174532924f, 0.0174532924f}) {
    tracer.state.drawing.degreeFactor = factor;
    ExpectPlainTrace(tracer, 2, 5, true);
    ExpectPlainTrace(tracer, 4, 3, false);
  }
}

TEST(HotPathExactness, LinesMatchThePlainRuleOnAndOffTheScreen) {
  // Kinds of end point: a short step from the last one, anywhere on or near
  // the screen, on a half pixel, far outside, beyond the clamp, not a number.
  std::mt19937 random(31337);
  const auto uniform = [&](float low, float high) {
    return low + (high - low) * static_cast<float>(random() % 1000001) / 1000000.0f;
  };
  ScreenModel screen;
  Framebuffer expected{};
  PointF at = screen.GraphicsPosition();
  PlainLine(expected, at, at, 0);  // nothing drawn yet
  for (int i = 0; i < 200000; ++i) {
    PointF to;
    switch (random() % 8) {
      case 0: case 1: case 2: to = {at.x + uniform(-3, 3), at.y + uniform(-3, 3)}; break;
      case 3: to = {uniform(-40, 680), uniform(-40, 520)}; break;
      case 4: to = {std::round(uniform(-2, 642) * 2) / 2, std::round(uniform(-2, 482) * 2) / 2}; break;
      case 5: to = {uniform(-1e6f, 1e6f), uniform(0, 480)}; break;
      case 6: to = {uniform(-1e30f, 1e30f), uniform(-1e30f, 1e30f)}; break;
      default: to = i % 2 ? PointF{std::numeric_limits<float>::quiet_NaN(), 5} : PointF{uniform(0, 640), uniform(0, 480)};
    }
    if (std::isnan(at.x) || std::abs(at.x) > 1e6f) {
      // Start again from a point near the screen.
      at = {uniform(0, 640), uniform(0, 480)};
      screen.DrawLine(at, at);
      PlainLine(expected, at, at, kForegroundColour);
    }
    const int colour = static_cast<int>(random() % 20) - 2;
    screen.DrawLine(to, colour);
    PlainLine(expected, at, to, LineColour(colour));
    at = to;
  }
  EXPECT_TRUE(screen.Pixels() == expected);
}

// The program's rounding, a fast path for the pixels and a general one, is
// the hardware's round to nearest even on every kind of double; only the
// sign of a zero may differ, which no integer keeps.
TEST(HotPathExactness, RoundingIsTheFloatingPointsRoundToNearestEven) {
  std::vector<double> values = {0.0, -0.0, 0.5, -0.5, 1.5, -1.5, 2.5, -2.5, 0.49999999999999994, -0.49999999999999994,
                                4503599627370495.5, -4503599627370495.5, 4503599627370496.0, 9007199254740993.0,
                                1e300, -1e300, std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::denorm_min()};
  std::mt19937_64 random(99);
  for (int i = 0; i < 200000; ++i) {
    const std::uint64_t r = random();
    values.push_back(static_cast<double>(static_cast<std::int64_t>(r % 4000001) - 2000000) / 8);  // many halves
    values.push_back(std::bit_cast<double>(r));                                                   // any double
    values.push_back(std::bit_cast<float>(static_cast<std::uint32_t>(r)));                        // any single
  }
  std::size_t mismatches = 0;
  for (const double value : values) {
    const double got = RoundHalfEven(value), want = IeeeNearest(value);
    const bool same = std::isnan(want) ? std::isnan(got) : got == want;
    if (!same) ++mismatches;
  }
  EXPECT_EQ(mismatches, 0u);
}

// A pixel's coordinate is rounded by the processor's own conversion when it
// runs in its usual mode, and by the portable rule in any other: both give
// the round to nearest even of every kind of single, near the screen and far.
TEST(HotPathExactness, PixelCoordinatesRoundToNearestEvenInEveryMode) {
  std::vector<float> values = {0.0f, -0.0f, 0.5f, -0.5f, 1.5f, -1.5f, 4194303.5f, -4194303.5f, 4194304.0f,
                               4194305.0f, 8388607.5f, 16777216.0f, 268435456.0f, 3e8f, -3e8f, 1e30f,
                               std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                               std::numeric_limits<float>::denorm_min()};
  for (int k = -3000; k <= 3000; ++k) {
    for (const float at : {static_cast<float>(k), k + 0.5f}) {
      values.push_back(at);
      values.push_back(std::nextafter(at, 1e9f));
      values.push_back(std::nextafter(at, -1e9f));
    }
  }
  std::mt19937 random(2024);
  for (int i = 0; i < 300000; ++i) {
    const std::uint32_t r = random();
    values.push_back(std::bit_cast<float>(r));                                          // any single
    values.push_back(static_cast<float>(static_cast<std::int32_t>(r % 20000001) - 10000000) / 16);  // near pixels
  }
  std::erase_if(values, [](float v) { return std::isnan(v); });
  std::vector<std::int64_t> expected;
  for (const float value : values) {
    expected.push_back(static_cast<std::int64_t>(IeeeNearest(std::clamp(static_cast<double>(value), -268435456.0, 268435456.0))));
  }
  for (const int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
    ASSERT_EQ(std::fesetround(mode), 0);
    std::size_t mismatches = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (PixelCoordinate(values[i]) != expected[i]) ++mismatches;
    }
    std::fesetround(FE_TONEAREST);
    EXPECT_EQ(mismatches, 0u) << "rounding mode " << mode;
  }
}

}  // namespace
}  // namespace fractales
