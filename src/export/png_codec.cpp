#include "export/png_codec.h"

#include "base/text.h"
#include <png.h>

#include <algorithm>
#include <new>

#include <zlib.h>

#include "services/palette.h"

namespace fractales {
namespace {

// No exception may pass through libpng's C frames: a full memory becomes
// libpng's own error.
void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  bool full = false;
  try {
    out->insert(out->end(), data, data + length);
  } catch (const std::bad_alloc&) {
    full = true;
  }
  if (full) png_error(png, "out of memory");
}

void NoFlush(png_structp) {}

// libpng's own handlers print on standard error; the caller says what went wrong.
[[noreturn]] void QuietError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void QuietWarning(png_structp, png_const_charp) {}

}  // namespace

Checked<Bytes> EncodePng(const Framebuffer& pixels, const PngOptions& options) {
  const int zoom = options.zoom;
  Bytes out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, QuietError, QuietWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, &info);
    throw std::bad_alloc();
  }
  const auto width = static_cast<png_uint_32>(kScreenWidth * zoom);
  const auto height = static_cast<png_uint_32>(kScreenHeight * zoom);
  std::vector<png_byte> wide(width), row(width / 2);
  if (setjmp(png_jmpbuf(png))) {
    // Writing into memory, with settings fixed here, fails only for want of memory.
    png_destroy_write_struct(&png, &info);
    throw std::bad_alloc();
  }
  png_set_write_fn(png, &out, AppendBytes, NoFlush);
  static_assert(kColourCount <= 16, "a pixel is written in four bits");
  // Sixteen colours: four bits a pixel, half the bytes to compress. The
  // program's screens are mostly runs of one colour, which Z_RLE compresses
  // faster than deflate's other strategies and, on these screens, smaller.
  // An enlarged picture repeats every row zoom times, which the Up filter
  // turns into rows of zeros.
  png_set_IHDR(png, info, width, height, 4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (zoom == 1) {
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  } else {
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
  }
  png_set_compression_strategy(png, Z_RLE);
  png_color palette[kColourCount];
  for (int i = 0; i < kColourCount; ++i) {
    const Rgb& c = Palette8Bit()[static_cast<std::size_t>(i)];
    palette[i] = png_color{c.r, c.g, c.b};
  }
  png_set_PLTE(png, info, palette, kColourCount);
  png_write_info(png, info);
  for (int y = 0; y < kScreenHeight; ++y) {
    const std::uint8_t* source = &pixels[static_cast<std::size_t>(y * kScreenWidth)];
    // Each pixel repeated zoom times by counting, not by a fill a pixel (a
    // call to memset for every one, which was a third of a small picture's run).
    const std::uint8_t* wideRow = source;
    if (zoom > 1) {
      int repeat = 0;
      const std::uint8_t* from = source;
      for (png_byte& pixel : wide) {
        pixel = *from;
        if (++repeat == zoom) repeat = 0, ++from;
      }
      wideRow = wide.data();
    }
    for (png_uint_32 x = 0; x < width / 2; ++x) row[x] = static_cast<png_byte>(wideRow[2 * x] << 4 | wideRow[2 * x + 1]);
    for (int repeat = 0; repeat < zoom; ++repeat) png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

Checked<Framebuffer> ReadScreenPng(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return Failed("cannot read " + QuotedPath(path) + ": " + image.message);
  if (image.width % kScreenWidth != 0 || image.height % kScreenHeight != 0 ||
      image.width / kScreenWidth != image.height / kScreenHeight || !(image.format & PNG_FORMAT_FLAG_COLORMAP)) {
    png_image_free(&image);
    return Failed(QuotedPath(path) + " is not an indexed screen picture");
  }
  const png_uint_32 zoom = image.width / kScreenWidth;
  std::vector<png_byte> buffer(PNG_IMAGE_SIZE(image));
  std::vector<png_byte> colourMap(PNG_IMAGE_COLORMAP_SIZE(image));
  image.format = PNG_FORMAT_RGB_COLORMAP;
  if (!png_image_finish_read(&image, nullptr, buffer.data(), 0, colourMap.data())) {
    return Failed("cannot read " + QuotedPath(path) + ": " + image.message);
  }
  // Map the file's colour map back to the palette's colour numbers.
  const auto& palette = Palette8Bit();
  std::vector<int> number(image.colormap_entries, -1);
  for (png_uint_32 i = 0; i < image.colormap_entries; ++i) {
    const Rgb c{colourMap[i * 3], colourMap[i * 3 + 1], colourMap[i * 3 + 2]};
    for (int n = 0; n < kColourCount; ++n) {
      if (palette[static_cast<std::size_t>(n)] == c) number[i] = n;
    }
  }
  Framebuffer pixels{};
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const int n = number[buffer[(static_cast<std::size_t>(y) * zoom) * image.width + static_cast<std::size_t>(x) * zoom]];
      if (n < 0) return Failed(path + " has a colour outside the palette");
      pixels[static_cast<std::size_t>(y * kScreenWidth + x)] = static_cast<std::uint8_t>(n);
    }
  }
  return pixels;
}

Checked<Picture> DecodePicturePng(const std::string& bytes, const std::string& name) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    return Refused(QuotedPath(name) + " is not a PNG picture");
  }
  const std::int64_t area = static_cast<std::int64_t>(image.width) * static_cast<std::int64_t>(image.height);
  if (area > kLargestPictureArea) {
    png_image_free(&image);
    return Refused(QuotedPath(name) + " is " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                   " pixels, more than the " + std::to_string(kLargestPictureArea) + " pixels counted");
  }
  image.format = PNG_FORMAT_RGBA;
  std::vector<png_byte> buffer(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, buffer.data(), 0, nullptr)) {
    return Refused(QuotedPath(name) + " is not a whole PNG picture: " + Printable(image.message));
  }
  Picture picture;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  picture.pixels.resize(static_cast<std::size_t>(area));
  for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
    const png_byte* p = &buffer[i * 4];
    picture.pixels[i] = static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
                        static_cast<std::uint32_t>(p[2]) << 8 | p[3];
  }
  return picture;
}

}  // namespace fractales
