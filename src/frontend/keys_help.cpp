#include "frontend/keys_help.h"

#include "services/cp437.h"

namespace fractales {

std::vector<std::string> KeysHelpLines(Language language) {
  std::vector<std::string> lines;
  for (int line = 1;; ++line) {
    const std::string_view text = TextOf(language, "window.help." + std::to_string(line));
    if (text.empty()) break;
    // The build checks that a window's text has code page 437's letters only.
    const Checked<std::string> cp437 = Cp437FromUtf8(text);
    lines.push_back(cp437 ? *cp437 : std::string(text));
  }
  return lines;
}

}  // namespace fractales
