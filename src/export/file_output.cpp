/*
 * Puts bytes on disk through a temporary file that takes the target's name only once it is written
 * and closed, so until then an existing file keeps its old content. Text is copied into bytes and
 * takes the same path.
 */
#include "export/file_output.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace fractales {

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    // A signal before any byte was written is no failure; the same bytes are tried again.
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

bool WriteFileAtomically(const std::string& path, const std::string& text, std::string& error) {
  return WriteFileAtomically(path, std::vector<std::uint8_t>(text.begin(), text.end()), error);
}

bool WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error) {
  if (path == "-") {
    // fwrite may only fill stdio's buffer, so a full disk or closed pipe can first show at the
    // flush.
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() || std::fflush(stdout) != 0) {
      error = "cannot write to standard output";
      return false;
    }
    return true;
  }
  const std::filesystem::path target(path);
  // A rename replaces a file in one step only within one file system, hence the target's own
  // folder; a bare "a.png" gives "./.a.png.XXXXXX".
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
  std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
  // mkstemp writes the name it chose into `pattern`, which the rename and the clean-up then use.
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  const bool written = WriteAll(fd, bytes.data(), bytes.size());
  const int savedErrno = errno;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || ::rename(pattern.c_str(), path.c_str()) != 0) {
    error = "cannot write " + path + ": " + std::strerror(written && closed ? errno : savedErrno);
    ::unlink(pattern.c_str());
    return false;
  }
  ::chmod(path.c_str(), 0644);
  return true;
}

}  // namespace fractales
