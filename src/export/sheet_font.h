#pragma once
// The worksheet's one font. cairo asks fontconfig for it by name, and
// fontconfig answers with whatever family it has nearest: a sheet must never
// come out in another font without a word. The Windows program reads the
// very same files, from the zip's fonts/ folder, with the same FreeType, so
// that its sheets have the same glyphs to the last digit.

#include "base/checked.h"

namespace fractales {

inline constexpr const char* kSheetFont = "DejaVu Sans";

// Refuses, naming the family fontconfig would give instead, unless the
// sheet's font is installed.
Checked<void> CheckSheetFont();

}  // namespace fractales
