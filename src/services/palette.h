#pragma once
// The standard 16-colour PC palette.

#include <array>
#include <cstdint>

namespace fractales {

struct Rgb {
  std::uint8_t r, g, b;
  bool operator==(const Rgb&) const = default;
};

inline constexpr int kColourCount = 16;
inline constexpr int kForegroundColour = 15;

// The palette as the VGA holds it: 6-bit components, 0 to 63.
const std::array<Rgb, kColourCount>& PaletteVga();

// The palette in 8-bit components, each round(v * 255 / 63).
const std::array<Rgb, kColourCount>& Palette8Bit();

}  // namespace fractales
