#include <cstring>
#include <iostream>

#include "base/text.h"
#include "cli/commands.h"
#include "system/bounded_read.h"

namespace fractales {
namespace {

// The script of --keys-file: at most one byte more than a script may have,
// so that the parser can say it is too long.
std::optional<std::string> ReadKeysFile(const std::string& name) {
  if (name.empty()) {
    std::cerr << "fractales: --keys-file is empty; it takes a file, or - for standard input\n";
    return std::nullopt;
  }
  Checked<std::string> read =
      ReadAtMostOnePast(name, kMaxKeyScriptLength, Dash::kStandardInput, [&](ReadStep step, const std::string& reason) {
        const std::string shown = name == "-" ? "standard input" : Quoted(name);
        return Failed(std::string("--keys-file cannot ") + (step == ReadStep::kOpen ? "open" : "read") + " " + shown +
                      ": " + reason);
      });
  if (read) return std::move(read).value();
  std::cerr << "fractales: " << read.message() << "\n";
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
