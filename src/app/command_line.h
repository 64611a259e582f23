#pragma once
// The command line of fractales.

#include <optional>
#include <string>
#include <vector>

namespace fractales {

struct CommandLine {
  bool headless = false;
  std::optional<std::string> keys;
  std::optional<std::string> screenshot;
};

struct ParseResult {
  std::optional<CommandLine> commandLine;  // empty: exit with `exitStatus`
  int exitStatus = 0;
};

// Parses the arguments; prints help, the version or a one-line error itself.
ParseResult ParseCommandLine(int argc, char** argv);

}  // namespace fractales
