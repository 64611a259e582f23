#pragma once
// The screen as an 8-bit indexed PNG: 640x480 (each pixel enlarged zoom x zoom
// times), a 16-entry palette, pixel value = colour number.

#include <cstdint>
#include <string>
#include <vector>

#include "base/checked.h"
#include "services/screen_geometry.h"

namespace fractales {

std::vector<std::uint8_t> EncodeScreenPng(const Framebuffer& pixels, int zoom = 1);

// Decodes an indexed PNG back into colour numbers (for tests and tools);
// fails if the file is not a 640x480 (times zoom) 8-bit indexed PNG.
Checked<Framebuffer> ReadScreenPng(const std::string& path);

}  // namespace fractales
