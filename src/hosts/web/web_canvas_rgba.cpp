/*
 * Keeps the palette-index pixels last converted beside their RGBA form, so an update can find what
 * differs and convert just that. Update scans for the bounding box, and Convert rewrites both
 * buffers inside it, so they still describe the same picture at the next comparison. The
 * constructor packs the palette once, which leaves a table lookup and a four-byte copy per pixel.
 */
#include "hosts/web/web_canvas_rgba.h"

#include <algorithm>
#include <cstring>

namespace fractales {
namespace {

constexpr int kWordBytes = 8;
static_assert(kScreenWidth % kWordBytes == 0, "a row is whole words");
static_assert(kColourCount == 16, "a pixel's colour is its low four bits");

// Read through memcpy because the pixel bytes carry no promise of eight-byte alignment; the words
// are only tested for equality, so byte order is irrelevant.
std::uint64_t WordAt(const std::uint8_t* bytes) {
  std::uint64_t word = 0;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

}  // namespace

CanvasRgba::CanvasRgba(const std::array<Rgb, kColourCount>& palette)
    : rgba_(static_cast<std::size_t>(kScreenWidth) * kScreenHeight * 4) {
  for (std::size_t colour = 0; colour < colours_.size(); ++colour) {
    const std::array<std::uint8_t, 4> bytes{palette[colour].r, palette[colour].g, palette[colour].b, 255};
    std::memcpy(&colours_[colour], bytes.data(), bytes.size());
  }
}

std::optional<PixelRect> CanvasRgba::Update(const Framebuffer& pixels) {
  if (!known_) {
    const PixelRect whole{0, 0, kScreenWidth, kScreenHeight};
    Convert(pixels, whole);
    known_ = true;
    return whole;
  }
  // The box starts inside out, so the first difference sets all four sides.
  int top = kScreenHeight;
  int bottom = -1;
  int left = kScreenWidth;
  int right = -1;
  for (int y = 0; y < kScreenHeight; ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * kScreenWidth;
    const std::uint8_t* now = pixels.data() + row;
    const std::uint8_t* before = converted_->data() + row;
    for (int x = 0; x < kScreenWidth; x += kWordBytes) {
      // Unequal words hold a differing byte, which is what stops both loops below without a bounds
      // check.
      if (WordAt(now + x) == WordAt(before + x)) continue;
      // The first and the last pixel that differ in this word widen the box.
      int first = x;
      while (now[first] == before[first]) ++first;
      int last = x + kWordBytes - 1;
      while (now[last] == before[last]) --last;
      left = std::min(left, first);
      right = std::max(right, last);
      top = std::min(top, y);
      bottom = y;
    }
  }
  if (bottom < 0) return std::nullopt;
  // Both ends are inclusive, hence the + 1: differences at x 10 and x 21 of row 5 alone give {10,
  // 5, 12, 1}.
  const PixelRect changed{left, top, right - left + 1, bottom - top + 1};
  Convert(pixels, changed);
  return changed;
}

void CanvasRgba::Convert(const Framebuffer& pixels, const PixelRect& rect) {
  for (int y = rect.y; y < rect.y + rect.height; ++y) {
    const std::size_t start = static_cast<std::size_t>(y) * kScreenWidth + static_cast<std::size_t>(rect.x);
    const std::size_t count = static_cast<std::size_t>(rect.width);
    std::memcpy(converted_->data() + start, pixels.data() + start, count);
    std::uint8_t* out = rgba_.data() + 4 * start;
    for (std::size_t i = 0; i < count; ++i) std::memcpy(out + 4 * i, &colours_[pixels[start + i] & 0x0F], 4);
  }
}

}  // namespace fractales
