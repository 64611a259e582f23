#pragma once
// Helpers for the export tests: the built binary run with a list of
// arguments, full-size PNG decoding, and the figure facts the export must
// reproduce.

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "services/palette.h"
#include "run_command.h"

namespace fractales::test_support {

// Runs the built binary with `args`, each quoted for the shell, in `folder`.
inline CommandResult RunWithArguments(const std::vector<std::string>& args, const std::filesystem::path& folder) {
  std::string quoted;
  for (const std::string& arg : args) quoted += " " + ShellQuoted(arg);
  return RunFractales(quoted, folder);
}

// A fresh folder for one test (see FreshFolder), removed afterwards.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& name) : path_(FreshFolder(name)) {}
  ~ScratchFolder() { std::filesystem::remove_all(path_); }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  operator const std::filesystem::path&() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// The names in a folder, sorted.
inline std::vector<std::string> NamesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Every pixel of a PNG as 8-bit RGB, whatever its format.
struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;
  Rgb At(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
};

inline RgbImage ReadRgbPng(const std::filesystem::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  RgbImage result;
  // From memory: libpng takes a file name only in the system's narrow characters.
  const std::string bytes = ReadWholeFile(path);
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    ADD_FAILURE() << "cannot read " << path << ": " << image.message;
    return result;
  }
  image.format = PNG_FORMAT_RGB;
  result.width = static_cast<int>(image.width);
  result.height = static_cast<int>(image.height);
  result.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, result.rgb.data(), 0, nullptr)) {
    ADD_FAILURE() << "cannot decode " << path << ": " << image.message;
  }
  return result;
}

// Segments per drawing of each order, as the figures are documented
// (index 0 unused; 0 past the figure's highest order).
inline constexpr std::array<std::array<std::int64_t, 8>, 7> kDocumentedSegments{{
    {},
    {0, 4, 48, 576, 6912, 82944, 0, 0},
    {0, 3, 12, 48, 192, 768, 3072, 12288},
    {0, 4, 20, 100, 500, 2500, 12500, 0},
    {0, 6, 42, 294, 2058, 14406, 100842, 0},
    {0, 4, 32, 256, 2048, 16384, 0, 0},
    {0, 3, 12, 48, 192, 768, 3072, 12288},
}};

// The colour number an order is drawn in: 2 to 7 for orders 1 to 6, then 1.
inline int OrderColour(int order) { return order % 7 + 1; }

}  // namespace fractales::test_support
