#pragma once
// Screenshots taken from the window: fractales-0001.png, fractales-0002.png
// and so on in a folder, each under the first free number, never over an
// existing file.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace fractales {

// Writes `png` to the first free fractales-NNNN.png in `folder` and returns
// its path; on failure nullopt with the reason in `error`.
std::optional<std::filesystem::path> SaveNumberedScreenshot(const std::filesystem::path& folder,
                                                            const std::vector<std::uint8_t>& png,
                                                            std::string& error);

}  // namespace fractales
