/*
 * Reads a file or standard input in one call into a buffer of fixed size, and hands each failure
 * to the caller's wording.
 */
#include "system/bounded_read.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "system/paths.h"

namespace fractales {
namespace {

// Runs only for a file opened here; standard input is never owned, so it stays open.
struct CloseFile {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

Checked<std::string> ReadAtMostOnePast(const std::string& path, std::size_t largest, Dash dash,
                                       const ReadFailureWording& wording) {
  const bool standardInput = dash == Dash::kStandardInput && path == "-";
  std::unique_ptr<std::FILE, CloseFile> opened(standardInput ? nullptr : OpenFile(path, "rb"));
  std::FILE* file = standardInput ? stdin : opened.get();
  if (file == nullptr) return wording(ReadStep::kOpen, std::strerror(errno));
  // With a limit of 10 the buffer holds 11 bytes, and a result of 11 tells the caller the input is
  // too large.
  std::string contents(largest + 1, '\0');
  contents.resize(std::fread(contents.data(), 1, contents.size(), file));
  // A short read is also how a smaller file ends, so only the error flag marks a failure.
  if (std::ferror(file)) return wording(ReadStep::kRead, std::strerror(errno));
  return contents;
}

}  // namespace fractales
