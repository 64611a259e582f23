// Draws the program's icon: figure 2, the snowflake, at its first three
// orders one over another as the step-by-step show leaves them, cut out of
// the screen and shrunk onto a black square with rounded corners (RGBA PNG).
//
//   make_icon OUTPUT.png SIZE
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "scripts/headless_session.h"
#include "scripts/key_script.h"
#include "services/palette.h"

namespace {

using fractales::kScreenHeight;
using fractales::kScreenWidth;

constexpr const char* kKeys = "2xx";  // figure 2, orders 1 to 3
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

// Each icon pixel averages the screen pixels under it: the colour of the lines
// there, as bright as they cover it (doubled, so thin lines stay clear).
std::vector<std::uint8_t> Shrink(const fractales::Framebuffer& pixels, const Box& box, int size) {
  const int side = std::max(box.right - box.left, box.bottom - box.top) * 108 / 100 + 1;
  const int left = (box.left + box.right - side) / 2;
  const int top = (box.top + box.bottom - side) / 2;
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size * size * 4), 0);
  for (int oy = 0; oy < size; ++oy) {
    for (int ox = 0; ox < size; ++ox) {
      int r = 0, g = 0, b = 0, lit = 0, all = 0;
      for (int y = top + oy * side / size; y < top + (oy + 1) * side / size; ++y) {
        for (int x = left + ox * side / size; x < left + (ox + 1) * side / size; ++x) {
          ++all;
          if (x < 0 || y < kTextHeight || x >= kScreenWidth || y >= kScreenHeight) continue;
          const std::uint8_t colour = pixels[static_cast<std::size_t>(y * kScreenWidth + x)];
          if (colour == 0) continue;
          const fractales::Rgb& c = fractales::Palette8Bit()[colour];
          r += c.r, g += c.g, b += c.b, ++lit;
        }
      }
      std::uint8_t* out = &rgba[static_cast<std::size_t>((oy * size + ox) * 4)];
      out[3] = InsideRoundedSquare(ox, oy, size) ? 255 : 0;
      if (lit == 0) continue;
      const int brightness = std::min(all, 2 * lit);
      out[0] = static_cast<std::uint8_t>(r / lit * brightness / all);
      out[1] = static_cast<std::uint8_t>(g / lit * brightness / all);
      out[2] = static_cast<std::uint8_t>(b / lit * brightness / all);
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
  fractales::HeadlessSession session(fractales::ParseKeyScript(kKeys));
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
