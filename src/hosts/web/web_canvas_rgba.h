#pragma once
// The canvas's RGBA copy of the screen, brought up to date by what changed:
// the screen is compared with the pixels converted last time, eight at a
// time, and only the rectangle of the pixels that differ is converted again
// and handed to the canvas. A drawing that ends on the picture it started
// from (an order drawn again) changes nothing on the canvas. Plain C++, so
// the suite tests it.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "frontend/window_layout.h"
#include "services/palette.h"
#include "services/screen_geometry.h"

namespace fractales {

class CanvasRgba {
 public:
  explicit CanvasRgba(const std::array<Rgb, kColourCount>& palette = Palette8Bit());

  // Brings the RGBA up to date with `pixels`; the rectangle converted (in
  // screen pixels), the smallest that holds every pixel that changed, or
  // none when nothing did.
  // The first update, and the first after Forget, converts the whole screen.
  std::optional<PixelRect> Update(const Framebuffer& pixels);
  // The next update converts the whole screen again.
  void Forget() { known_ = false; }

  // kScreenWidth x kScreenHeight pixels, 4 bytes each, row by row.
  const std::uint8_t* Rgba() const { return rgba_.data(); }

 private:
  void Convert(const Framebuffer& pixels, const PixelRect& rect);

  std::array<std::uint32_t, kColourCount> colours_{};  // each colour's four bytes in memory order
  std::unique_ptr<Framebuffer> converted_ = std::make_unique<Framebuffer>();  // the pixels the RGBA shows
  std::vector<std::uint8_t> rgba_;
  bool known_ = false;
};

}  // namespace fractales
