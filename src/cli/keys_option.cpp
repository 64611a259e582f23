#include <iostream>

#include "cli/commands.h"

namespace fractales {

std::optional<KeyScript> KeysOption(const CommandLine& line) {
  try {
    return ParseKeyScript(line.keys.value_or(""));
  } catch (const KeyScriptError& error) {
    std::cerr << "fractales: " << error.what() << "\n";
    return std::nullopt;
  }
}

}  // namespace fractales
