#pragma once
// The 8x16 code page 437 font of the text layer, made from GNU Unifont.

#include <array>
#include <cstdint>

namespace fractales {

// One glyph: 16 rows of 8 pixels, the leftmost pixel in the high bit.
using Glyph = std::array<std::uint8_t, 16>;

const Glyph& GlyphFor(std::uint8_t cp437Code);

}  // namespace fractales
