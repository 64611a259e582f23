#pragma once
// What a washed-out projector needs to show the drawings: no colour darker
// than 3:1 against black (WCAG's contrast for graphics) and lines twice as
// heavy. Only the hosts show it; the screen, its screenshots and the exports
// stay the program's own.

#include <array>

#include "services/palette.h"
#include "services/screen_geometry.h"

namespace fractales {

// The PC palette with the colours under 3:1 against black (dark blue, dark
// red and dark grey) made lighter; every colour stays unlike the others, so
// each order keeps a colour of its own.
const std::array<Rgb, kColourCount>& ProjectorPalette();

// The screen with every pixel of a figure's colour (anything but black and
// the white of the text and the grid) also painted on the black pixels to
// its right, below and both: each line is two pixels wide instead of one.
Framebuffer ProjectorPixels(const Framebuffer& pixels);

}  // namespace fractales
