// Draws the program's icon: figure 2, the snowflake, at its first orders one
// over another as the step-by-step show leaves them, cut out of the screen
// and shrunk onto a black square with rounded corners (RGBA PNG).
//
//   make_icon OUTPUT.png SIZE
#include <png.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "scripts/headless_session.h"
#include "scripts/key_script.h"
#include "services/palette.h"

namespace {

using fractales::kScreenHeight;
using fractales::kScreenWidth;

// Figure 2 at orders 1 to 3; below 48 pixels order 3's teeth would be as
// small as the pixels, so the small icons stop at order 2.
const char* IconKeys(int size) { return size < 48 ? "2x" : "2xx"; }

constexpr int kTextHeight = 32;       // the show's two text rows

struct Box {
  int left = kScreenWidth, top = kScreenHeight, right = -1, bottom = -1;
};

Box FigureBox(const fractales::Framebuffer& pixels) {
  Box box;
  for (int y = kTextHeight; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (pixels[static_cast<std::size_t>(y * kScreenWidth + x)] == 0) continue;
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x);
      box.top = std::min(box.top, y);
      box.bottom = std::max(box.bottom, y);
    }
  }
  return box;
}

bool InsideRoundedSquare(int x, int y, int size) {
  const int radius = size / 8;
  const int dx = std::max({0, radius - x, x - (size - 1 - radius)});
  const int dy = std::max({0, radius - y, y - (size - 1 - radius)});
  return dx * dx + dy * dy <= radius * radius;
}

// The screen is shrunk by a whole factor, so every icon pixel stands for the
// same square of screen pixels and the lines stay evenly sharp at each size:
// a pixel that a line crosses takes the colour that covers most of its
// square, at full brightness, so thin lines neither fade nor blur.
std::vector<std::uint8_t> Shrink(const fractales::Framebuffer& pixels, const Box& box, int size) {
  const int side = std::max(box.right - box.left, box.bottom - box.top) * 108 / 100 + 1;
  const int factor = (side + size - 1) / size;
  const int left = (box.left + box.right + 1 - size * factor) / 2;
  const int top = (box.top + box.bottom + 1 - size * factor) / 2;
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size * size * 4), 0);
  for (int oy = 0; oy < size; ++oy) {
    for (int ox = 0; ox < size; ++ox) {
      std::array<int, 256> cover{};
      for (int y = top + oy * factor; y < top + (oy + 1) * factor; ++y) {
        for (int x = left + ox * factor; x < left + (ox + 1) * factor; ++x) {
          if (x < 0 || y < kTextHeight || x >= kScreenWidth || y >= kScreenHeight) continue;
          ++cover[pixels[static_cast<std::size_t>(y * kScreenWidth + x)]];
        }
      }
      std::uint8_t* out = &rgba[static_cast<std::size_t>((oy * size + ox) * 4)];
      out[3] = InsideRoundedSquare(ox, oy, size) ? 255 : 0;
      // A line crossing the square covers about factor pixels of it; one that
      // only grazes a corner is left out, or the small sizes clot.
      const auto widest = std::max_element(cover.begin() + 1, cover.end());
      if (2 * std::accumulate(cover.begin() + 1, cover.end(), 0) < factor) continue;
      const fractales::Rgb& c = fractales::Palette8Bit()[static_cast<std::size_t>(widest - cover.begin())];
      out[0] = c.r, out[1] = c.g, out[2] = c.b;
    }
  }
  return rgba;
}

bool WritePng(const char* path, const std::vector<std::uint8_t>& rgba, int size) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path, "wb"), std::fclose);
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(size), static_cast<png_uint_32>(size), 8, PNG_COLOR_TYPE_RGBA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < size; ++y) png_write_row(png, &rgba[static_cast<std::size_t>(y * size * 4)]);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_icon OUTPUT.png SIZE\n");
    return 2;
  }
  const int size = std::atoi(argv[2]);
  if (size < 16 || size > 1024) {
    std::fprintf(stderr, "make_icon: SIZE must be 16 to 1024, not %s\n", argv[2]);
    return 2;
  }
  fractales::HeadlessSession session(fractales::ParseKeyScript(IconKeys(size)).value());
  session.Run();
  const fractales::Framebuffer& pixels = session.Screen().Pixels();
  const Box box = FigureBox(pixels);
  if (box.right < 0) {
    std::fprintf(stderr, "make_icon: the figure drew nothing\n");
    return 1;
  }
  if (!WritePng(argv[1], Shrink(pixels, box, size), size)) {
    std::fprintf(stderr, "make_icon: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
