#pragma once
// Where the 640x480 screen goes in a window: scaled by a whole factor, so
// every pixel stays a sharp square, and centred on black. All sizes are in
// real pixels of the display.

#include "services/screen_geometry.h"

namespace fractales {

struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const PixelRect&) const = default;
};

// The largest whole factor at which the screen is at most `side` pixels
// across: each host's bound on the factor it is asked for.
constexpr int LargestScaleWithin(int side) { return side / kScreenWidth; }

// The largest whole factor at which the screen fits in about 90% of the
// usable desktop; at least 1.
int InitialScale(int usableWidth, int usableHeight);

// The largest whole factor that fits the window's drawable area (at least
// 1), and the screen's place there at that factor, centred.
int FittingScale(int drawableWidth, int drawableHeight);
PixelRect CentredScreen(int drawableWidth, int drawableHeight, int scale);

}  // namespace fractales
