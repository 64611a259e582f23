#pragma once
// The screen as an 8-bit indexed PNG: 640x480 (each pixel enlarged zoom x zoom
// times), a 16-entry palette, pixel value = colour number.

#include <cstdint>
#include <string>
#include <vector>

#include "base/checked.h"
#include "export/encoding.h"
#include "lesson/measurement/figure_dimension.h"
#include "services/screen_geometry.h"

namespace fractales {

struct PngOptions {
  int zoom = 1;  // each pixel a zoom x zoom square; the caller keeps it within the largest picture
};

// Fails only for want of memory, which it throws as std::bad_alloc.
Checked<Bytes> EncodePng(const Framebuffer& pixels, const PngOptions& options = {});

// Decodes an indexed PNG back into colour numbers (for tests and tools);
// fails if the file is not a 640x480 (times zoom) 8-bit indexed PNG.
Checked<Framebuffer> ReadScreenPng(const std::string& path);

// Any PNG, as 8-bit RGBA pixels; `name` names the file in messages. Refused
// in one line when the bytes are not a PNG or the picture is larger than
// kLargestPictureArea pixels.
inline constexpr std::int64_t kLargestPictureArea = std::int64_t{1} << 25;
Checked<Picture> DecodePicturePng(const std::string& bytes, const std::string& name);

}  // namespace fractales
