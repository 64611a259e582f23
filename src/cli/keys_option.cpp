#include <string>

#include "base/text.h"
#include "cli/commands.h"
#include "system/bounded_read.h"

namespace fractales {
namespace {

// The script of --keys-file: at most one byte more than a script may have,
// so that the parser can say it is too long.
Checked<std::string> ReadKeysFile(const std::string& name) {
  if (name.empty()) return Refused("--keys-file is empty; it takes a file, or - for standard input");
  return ReadAtMostOnePast(name, kMaxKeyScriptLength, Dash::kStandardInput,
                           [&](ReadStep step, const std::string& reason) {
                             const std::string shown = name == "-" ? "standard input" : QuotedPath(name);
                             return Refused(std::string("--keys-file cannot ") +
                                            (step == ReadStep::kOpen ? "open" : "read") + " " + shown + ": " + reason);
                           });
}

}  // namespace

Checked<KeyScript> KeysOption(const CommandLine& line) {
  if (!line.keysFile) return ParseKeyScript(line.keys.value_or(""));
  return ParseKeyScript(TRY(ReadKeysFile(*line.keysFile)));
}

}  // namespace fractales
