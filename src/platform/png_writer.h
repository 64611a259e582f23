#pragma once
// The screen as an 8-bit indexed PNG: 640x480 (each pixel enlarged zoom x zoom
// times), a 16-entry palette, pixel value = colour number.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/screen_geometry.h"

namespace fractales {

std::vector<std::uint8_t> EncodeScreenPng(const Framebuffer& pixels, int zoom = 1);

// Writes `bytes` to `path` through a temporary file in the same folder, so a
// failed write leaves no partial file. "-" is standard output. On failure
// returns false with a reason in `error`.
bool WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error);
bool WriteFileAtomically(const std::string& path, const std::string& text, std::string& error);

// Decodes an indexed PNG back into colour numbers (for tests and tools).
// Returns false if the file is not a 640x480 (times zoom) 8-bit indexed PNG.
bool ReadScreenPng(const std::string& path, Framebuffer& pixels, std::string& error);

}  // namespace fractales
