/*
 * Reads a file or standard input in one bounded read, giving back errno when opening or reading
 * fails.
 */
#include "cli/file_reading.h"

#include <cerrno>
#include <cstdio>
#include <memory>

namespace fractales {
namespace {

struct CloseFile {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

BoundedRead ReadAtMostOnePast(const std::string& path, std::size_t largest, Dash dash) {
  const bool standardInput = dash == Dash::kStandardInput && path == "-";
  // Standard input is not handed to `opened`, so leaving the function does not close it.
  std::unique_ptr<std::FILE, CloseFile> opened(standardInput ? nullptr : std::fopen(path.c_str(), "rb"));
  std::FILE* file = standardInput ? stdin : opened.get();
  if (file == nullptr) return {std::nullopt, ReadFailure::kOpen, errno};
  // With `largest` 10, a 50-byte file gives 11 bytes, enough to show it is too large.
  std::string contents(largest + 1, '\0');
  contents.resize(std::fread(contents.data(), 1, contents.size(), file));
  if (std::ferror(file)) return {std::nullopt, ReadFailure::kRead, errno};
  return {std::move(contents), ReadFailure::kOpen, 0};
}

}  // namespace fractales
