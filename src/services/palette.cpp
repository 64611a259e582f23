/*
 * Computes the 16 colours once in 6-bit form and derives the 8-bit table from it, so a change to a
 * colour reaches both.
 */
#include "services/palette.h"

namespace fractales {
namespace {

constexpr Rgb VgaColour(int number) {
  // 0-7: 42 for each of bits 2 (red), 1 (green), 0 (blue); 8-15 add 21.
  const auto level = [number](int bit) { return static_cast<std::uint8_t>((number >> bit & 1) * 42 + (number >= 8 ? 21 : 0)); };
  // The bit rule would give {42, 42, 0} here.
  if (number == 6) return {42, 21, 0};    // brown, not dark yellow
  if (number == 14) return {63, 63, 21};  // yellow
  return {level(2), level(1), level(0)};
}

// Adding 31, half of 63 rounded down, makes the integer division round to nearest: 42 gives 10741
// / 63 = 170, and 63 gives 255.
constexpr std::uint8_t To8Bit(std::uint8_t six) { return static_cast<std::uint8_t>((six * 255 + 31) / 63); }

constexpr std::array<Rgb, kColourCount> MakeVga() {
  std::array<Rgb, kColourCount> colours{};
  for (int i = 0; i < kColourCount; ++i) colours[i] = VgaColour(i);
  return colours;
}

constexpr std::array<Rgb, kColourCount> Make8Bit() {
  std::array<Rgb, kColourCount> colours = MakeVga();
  for (Rgb& c : colours) c = {To8Bit(c.r), To8Bit(c.g), To8Bit(c.b)};
  return colours;
}

// Built at compile time, so the references handed out below hold for the whole run.
constexpr std::array<Rgb, kColourCount> kVga = MakeVga();
constexpr std::array<Rgb, kColourCount> k8Bit = Make8Bit();

}  // namespace

const std::array<Rgb, kColourCount>& PaletteVga() { return kVga; }
const std::array<Rgb, kColourCount>& Palette8Bit() { return k8Bit; }

}  // namespace fractales
