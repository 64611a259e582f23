#include "system/numbered_file.h"

#include "base/text.h"
#include <cstdio>
#include <string>

#include "system/file_writing.h"
#include "system/paths.h"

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
  return Failed("no free name for a screenshot in " + QuotedPath(TextOfPath(folder)) +
                " (fractales-0001.png to fractales-9999.png exist)");
}

Checked<std::filesystem::path> SaveScreenshotWhereStarted(std::span<const std::uint8_t> png) {
  Checked<std::filesystem::path> saved = SaveNumberedScreenshot(".", png);
  if (saved) return saved;
  // A program started from a folder it may not write (Program Files, a
  // locked-down share) keeps the picture where the user will look for it.
  const std::optional<std::filesystem::path> pictures = PicturesFolder();
  if (!pictures) return saved;
  return SaveNumberedScreenshot(*pictures, png);
}

}  // namespace fractales
