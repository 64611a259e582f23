/*
 * Works out in whole pixels how large the screen is drawn, where it sits in a drawable area and
 * how large a new window starts. The whole fit picks an integer factor and centres the result; the
 * fill fit takes the largest 4:3 rectangle. Nothing here keeps state, and even an area of zero
 * gives a size above zero.
 */
#include "frontend/window_layout.h"

#include <algorithm>

#include "services/screen_geometry.h"

namespace fractales {

std::optional<Fit> ParseFit(std::string_view text) {
  if (text == "fill") return Fit::kFill;
  if (text == "whole") return Fit::kWhole;
  return std::nullopt;
}

int FittingScale(int drawableWidth, int drawableHeight) {
  return std::max(1, std::min(drawableWidth / kScreenWidth, drawableHeight / kScreenHeight));
}

// 90% in whole pixels, rounded down: a factor that needs 90.1% is too big.
int InitialScale(int usableWidth, int usableHeight) {
  return FittingScale(usableWidth * 9 / 10, usableHeight * 9 / 10);
}

// In an area smaller than the screen the corner goes negative, cutting both sides alike: 600x400
// at factor 1 starts at -20, -40.
PixelRect CentredScreen(int drawableWidth, int drawableHeight, int scale) {
  const int width = kScreenWidth * scale;
  const int height = kScreenHeight * scale;
  return PixelRect{(drawableWidth - width) / 2, (drawableHeight - height) / 2, width, height};
}

PixelRect FilledScreen(int drawableWidth, int drawableHeight) {
  // The floors of 4 and 3 keep both sides above zero after the divisions; long long keeps the
  // products below from overflowing.
  const long long wide = std::max(drawableWidth, 4);
  const long long high = std::max(drawableHeight, 3);
  // Whole pixels, rounded down, so the place never leaves the window.
  const bool widthLimits = wide * kScreenHeight <= high * kScreenWidth;
  // For 1920x1080 the height limits: 1080 * 640 / 480 gives a width of 1440, placed at x = 240.
  const int width = static_cast<int>(widthLimits ? wide : high * kScreenWidth / kScreenHeight);
  const int height = static_cast<int>(widthLimits ? wide * kScreenHeight / kScreenWidth : high);
  return PixelRect{(static_cast<int>(wide) - width) / 2, (static_cast<int>(high) - height) / 2, width, height};
}

PixelRect PlacedScreen(int drawableWidth, int drawableHeight, Fit fit) {
  if (fit == Fit::kFill) return FilledScreen(drawableWidth, drawableHeight);
  return CentredScreen(drawableWidth, drawableHeight, FittingScale(drawableWidth, drawableHeight));
}

PixelRect InitialWindow(int usableWidth, int usableHeight, Fit fit) {
  if (fit == Fit::kWhole) {
    const int scale = InitialScale(usableWidth, usableHeight);
    return PixelRect{0, 0, kScreenWidth * scale, kScreenHeight * scale};
  }
  // Testing the width is enough: at 4:3, a width of 640 or more means a height of at least 480.
  const PixelRect place = FilledScreen(usableWidth * 9 / 10, usableHeight * 9 / 10);
  // Never smaller than the screen itself.
  if (place.width < kScreenWidth) return PixelRect{0, 0, kScreenWidth, kScreenHeight};
  return PixelRect{0, 0, place.width, place.height};
}

}  // namespace fractales
