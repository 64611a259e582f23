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

}  // namespace
}  // namespace fractales
