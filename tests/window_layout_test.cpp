#include "frontend/window_layout.h"

#include <gtest/gtest.h>

namespace fractales {
namespace {

TEST(WindowLayout, StartsAtTheLargestWholeFactorThatFitsNinetyPercent) {
  struct Case {
    int usableWidth, usableHeight, scale;
  };
  const Case cases[] = {
      {1920, 1050, 1},  // 945 px of height: a factor of 2 needs 960
      {1920, 1200, 2},  // 1080 px
      {2560, 1400, 2},
      {3840, 2100, 3},  // a 4K display at 200%: counted in real pixels
      {5120, 2800, 5},
      {1423, 1067, 2},  // 90% is exactly 1280x960
      {1422, 1067, 1},  // just short of it in width
      {800, 600, 1},
      {320, 200, 1},  // never below 1
  };
  for (const Case& c : cases) {
    EXPECT_EQ(InitialScale(c.usableWidth, c.usableHeight), c.scale) << c.usableWidth << "x" << c.usableHeight;
  }
}

TEST(WindowLayout, AResizedWindowShowsTheLargestFittingFactorCentredOnBlack) {
  struct Case {
    int width, height, scale;
    PixelRect place;
  };
  const Case cases[] = {
      {640, 480, 1, {0, 0, 640, 480}},
      {1279, 960, 1, {319, 240, 640, 480}},
      {1280, 960, 2, {0, 0, 1280, 960}},
      {1920, 1080, 2, {320, 60, 1280, 960}},
      {3840, 2160, 4, {640, 120, 2560, 1920}},
      {2000, 500, 1, {680, 10, 640, 480}},
      {500, 400, 1, {-70, -40, 640, 480}},  // smaller than the screen: centred, cut at the edges
  };
  for (const Case& c : cases) {
    const int scale = FittingScale(c.width, c.height);
    EXPECT_EQ(scale, c.scale) << c.width << "x" << c.height;
    EXPECT_EQ(CentredScreen(c.width, c.height, scale), c.place) << c.width << "x" << c.height;
  }
}

// Fill: the largest 4:3 rectangle of whole pixels, centred; worked out by
// hand from width / height against 4 / 3.
TEST(WindowLayout, FillTakesTheLargestFourByThreePlaceAtAnyFactor) {
  struct Case {
    int width, height;
    PixelRect place;
  };
  const Case cases[] = {
      {1024, 768, {0, 0, 1024, 768}},      // a projector: 1.6 times
      {1366, 768, {171, 0, 1024, 768}},    // a laptop: the height limits
      {1920, 1080, {240, 0, 1440, 1080}},
      {1080, 2000, {0, 595, 1080, 810}},   // a phone upright: the width limits
      {640, 480, {0, 0, 640, 480}},
      {1000, 1000, {0, 125, 1000, 750}},
      {1001, 751, {0, 0, 1001, 750}},      // 750.75 rounds down: never out of the window
      {0, 0, {0, 0, 4, 3}},                // never empty
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FilledScreen(c.width, c.height), c.place) << c.width << "x" << c.height;
    EXPECT_EQ(PlacedScreen(c.width, c.height, Fit::kFill), c.place) << c.width << "x" << c.height;
  }
  EXPECT_EQ(PlacedScreen(1024, 768, Fit::kWhole), (PixelRect{192, 144, 640, 480}));
  EXPECT_EQ(PlacedScreen(1920, 1080, Fit::kWhole), (PixelRect{320, 60, 1280, 960}));
}

TEST(WindowLayout, ANewWindowTakesNinetyPercentByItsFit) {
  // 1366x740 usable: 90% is 1229x666, so fill gives 888x666 and whole 640x480.
  EXPECT_EQ(InitialWindow(1366, 740, Fit::kFill), (PixelRect{0, 0, 888, 666}));
  EXPECT_EQ(InitialWindow(1366, 740, Fit::kWhole), (PixelRect{0, 0, 640, 480}));
  EXPECT_EQ(InitialWindow(1920, 1200, Fit::kWhole), (PixelRect{0, 0, 1280, 960}));
  EXPECT_EQ(InitialWindow(1920, 1200, Fit::kFill), (PixelRect{0, 0, 1440, 1080}));
  EXPECT_EQ(InitialWindow(600, 400, Fit::kFill), (PixelRect{0, 0, 640, 480}));  // never below 1x
}

TEST(WindowLayout, FitIsNamedFillOrWhole) {
  EXPECT_EQ(ParseFit("fill"), Fit::kFill);
  EXPECT_EQ(ParseFit("whole"), Fit::kWhole);
  for (const char* bad : {"", "Fill", "fit", "whole ", "2"}) EXPECT_EQ(ParseFit(bad), std::nullopt) << bad;
}

}  // namespace
}  // namespace fractales
