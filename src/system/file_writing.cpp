/*
 * Sends the text and encoder forms of a write to the byte form, which alone decides between
 * standard output and a named file. Failures of standard output are worded by CannotWrite.
 */
#include "system/file_writing.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "base/text.h"
#include "system/file_writing_system.h"

namespace fractales {

Failure CannotWrite(std::string_view path, std::string_view reason, std::string_view verb) {
  if (path == "-") return Failed("cannot " + std::string(verb) + " to standard output: " + std::string(reason));
  return Failed("cannot " + std::string(verb) + " " + QuotedPath(path) + ": " + std::string(reason));
}

Checked<void> WriteFileAtomically(const std::string& path, std::string_view text) {
  // The explicit span selects the byte overload; the text goes out unchanged.
  return WriteFileAtomically(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

Checked<void> WriteEncodedFile(const std::string& path, const Checked<std::vector<std::uint8_t>>& encoded) {
  // A failed encoder returns before the target is touched, so an existing file stays as it was.
  if (!encoded) return encoded.failure();
  return WriteFileAtomically(path, std::span<const std::uint8_t>(*encoded));
}

Checked<void> WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes) {
  if (path != "-") return WriteNamedFileAtomically(path, bytes);
  // Output is buffered, so a full disk or closed pipe may show only at the flush.
  if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() || std::fflush(stdout) != 0) {
    return CannotWrite(path, std::strerror(errno));
  }
  return {};
}

}  // namespace fractales
