/*
 * Holds 256 glyphs indexed by character code, so every std::uint8_t value has an entry.
 */
#include "services/glyphs.h"

namespace fractales {
namespace {

constexpr std::array<Glyph, 256> kGlyphs = {{
#include "glyph_table.inc"
}};

}  // namespace

const Glyph& GlyphFor(std::uint8_t cp437Code) { return kGlyphs[cp437Code]; }

}  // namespace fractales
