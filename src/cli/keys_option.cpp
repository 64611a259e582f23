#include <cstring>
#include <iostream>

#include "base/text.h"
#include "cli/commands.h"
#include "cli/file_reading.h"

namespace fractales {
namespace {

// The script of --keys-file: at most one byte more than a script may have,
// so that the parser can say it is too long.
std::optional<std::string> ReadKeysFile(const std::string& name) {
  if (name.empty()) {
    std::cerr << "fractales: --keys-file is empty; it takes a file, or - for standard input\n";
    return std::nullopt;
  }
  BoundedRead read = ReadAtMostOnePast(name, kMaxKeyScriptLength, Dash::kStandardInput);
  if (read.contents) return std::move(read.contents);
  const std::string shown = name == "-" ? "standard input" : Quoted(name);
  const char* what = read.failure == ReadFailure::kOpen ? "open" : "read";
  std::cerr << "fractales: --keys-file cannot " << what << " " << shown << ": " << std::strerror(read.error) << "\n";
  return std::nullopt;
}

}  // namespace

std::optional<KeyScript> KeysOption(const CommandLine& line) {
  std::optional<std::string> text = line.keys.value_or("");
  if (line.keysFile) text = ReadKeysFile(*line.keysFile);
  if (!text) return std::nullopt;
  try {
    return ParseKeyScript(*text);
  } catch (const KeyScriptError& error) {
    std::cerr << "fractales: " << error.what() << "\n";
    return std::nullopt;
  }
}

}  // namespace fractales
