#pragma once
// The page's editor asks the program's own code about a design and reads
// the answer as JSON (page/editor.js): plain C++, so the suite tests it.
//
//   {"ok":true,"link":"1.6.3.80.-160.0131.a01470","file":"# The figures ...",
//    "segments":4,"span":"2.347","dimension":"1.625","orders":9,
//    "lengths":["479","204.1",...],"warnings":[{"kind":"turns","values":["20"],"text":"..."}]}
//   {"ok":false,"error":"sides 2: a polygon of 3 to 12 sides"}

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "lesson/design/figure_editor.h"
#include "services/palette.h"

namespace fractales {

std::string EditorAnswerJson(const Checked<DesignSummary>& summary);

// Screen pixels in the canvas's RGBA, colour by colour of the palette (the
// PC's unless another is given), into `rgba` (4 bytes a pixel).
void WriteRgba(const Framebuffer& pixels, std::uint8_t* rgba,
               const std::array<Rgb, kColourCount>& palette = Palette8Bit());

}  // namespace fractales
