/*
 * Claims a file name by creating it, then fills it through WriteAll. A taken number moves the
 * search on; any other failure ends it, and a file that could not be filled is removed, which
 * frees its number again.
 */
#include "export/numbered_screenshot.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "export/file_output.h"

namespace fractales {
namespace {

// The highest number that fits the four digits of the name; the message for a full folder spells
// out the same limit.
constexpr int kHighestNumber = 9999;

std::string NumberedName(int number) {
  char name[32];
  std::snprintf(name, sizeof name, "fractales-%04d.png", number);
  return name;
}

}  // namespace

std::optional<std::filesystem::path> SaveNumberedScreenshot(const std::filesystem::path& folder,
                                                            const std::vector<std::uint8_t>& png,
                                                            std::string& error) {
  // The search starts from 1 on every call, so gaps are filled: with 0001 and 0003 present, the
  // next screenshot is 0002.
  for (int number = 1; number <= kHighestNumber; ++number) {
    const std::filesystem::path path = folder / NumberedName(number);
    // O_EXCL claims the name, so a file that appears meanwhile is never overwritten;
    // the umask makes the mode, as for any new file.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) {
      error = "cannot create " + path.string() + ": " + std::strerror(errno);
      return std::nullopt;
    }
    const bool written = WriteAll(fd, png.data(), png.size());
    // Kept before close and unlink, either of which may change errno.
    const int savedErrno = errno;
    // close stands first so that it runs after a failed write too; the other way round, the
    // descriptor would stay open.
    if (::close(fd) != 0 || !written) {
      ::unlink(path.c_str());
      error = "cannot write " + path.string() + ": " + std::strerror(written ? errno : savedErrno);
      return std::nullopt;
    }
    return path;
  }
  error = "no free name for a screenshot in " + folder.string() + " (fractales-0001.png to fractales-9999.png exist)";
  return std::nullopt;
}

}  // namespace fractales
