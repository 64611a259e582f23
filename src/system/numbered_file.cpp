#include "system/numbered_file.h"

#include <cstdio>
#include <string>

#include "system/file_writing.h"

namespace fractales {
namespace {

constexpr int kHighestNumber = 9999;

std::string NumberedName(int number) {
  char name[32];
  std::snprintf(name, sizeof name, "fractales-%04d.png", number);
  return name;
}

}  // namespace

Checked<std::filesystem::path> SaveNumberedScreenshot(const std::filesystem::path& folder,
                                                      std::span<const std::uint8_t> png) {
  for (int number = 1; number <= kHighestNumber; ++number) {
    const std::filesystem::path path = folder / NumberedName(number);
    if (TRY(WriteNewFile(path, png)) == NewFile::kWritten) return path;
  }
  return Failed("no free name for a screenshot in " + folder.string() +
                " (fractales-0001.png to fractales-9999.png exist)");
}

}  // namespace fractales
