#pragma once
// Where the 640x480 screen goes in a window, centred on black: as large as
// the window allows at 4:3 (fill, any factor, drawn sharp by the host), or
// at the largest whole factor, so every pixel is a square of whole pixels.
// All sizes are in real pixels of the display.

#include <optional>
#include <string_view>

#include "services/screen_geometry.h"

namespace fractales {

struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const PixelRect&) const = default;
};

// The largest whole factor at which the screen is at most `side` pixels
// across: each host's bound on the factor it is asked for.
constexpr int LargestScaleWithin(int side) { return side / kScreenWidth; }

enum class Fit { kFill, kWhole };

// "fill" or "whole"; nothing for anything else.
std::optional<Fit> ParseFit(std::string_view text);

// The largest whole factor at which the screen fits in about 90% of the
// usable desktop; at least 1.
int InitialScale(int usableWidth, int usableHeight);

// The largest whole factor that fits the window's drawable area (at least
// 1), and the screen's place there at that factor, centred.
int FittingScale(int drawableWidth, int drawableHeight);
PixelRect CentredScreen(int drawableWidth, int drawableHeight, int scale);

// The largest 4:3 place in the drawable area, centred; never empty.
PixelRect FilledScreen(int drawableWidth, int drawableHeight);
// The screen's place by the fit.
PixelRect PlacedScreen(int drawableWidth, int drawableHeight, Fit fit);
// The size a new window takes by the fit: about 90% of the usable desktop.
PixelRect InitialWindow(int usableWidth, int usableHeight, Fit fit);


}  // namespace fractales
