#pragma once
// Screenshots taken from the window: fractales-0001.png, fractales-0002.png
// and so on in a folder, each under the first free number, never over an
// existing file.

#include <cstdint>
#include <filesystem>
#include <span>

#include "base/checked.h"

namespace fractales {

// Writes `png` to the first free fractales-NNNN.png in `folder` and returns
// its path.
Checked<std::filesystem::path> SaveNumberedScreenshot(const std::filesystem::path& folder,
                                                      std::span<const std::uint8_t> png);

// The same in the folder the program was started in, or, if that cannot be
// written, in the user's Pictures folder where the system has one.
Checked<std::filesystem::path> SaveScreenshotWhereStarted(std::span<const std::uint8_t> png);

}  // namespace fractales
