#pragma once
// Reading an input file of the command line (a key script, a catalogue)
// whole, but never more than one byte past what it may hold, so that its
// reader can say it is too large without a huge (or endless) file in memory.

#include <cstddef>
#include <optional>
#include <string>

namespace fractales {

enum class ReadFailure { kOpen, kRead };

struct BoundedRead {
  std::optional<std::string> contents;  // at most `largest` + 1 bytes
  ReadFailure failure = ReadFailure::kOpen;
  int error = 0;  // errno, when there are no contents
};

// Whether "-" names standard input or a file called "-".
enum class Dash { kStandardInput, kFileName };

BoundedRead ReadAtMostOnePast(const std::string& path, std::size_t largest, Dash dash);

}  // namespace fractales
