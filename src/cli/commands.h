#pragma once
// The three ways to run fractales, one per mode of the command line. Each
// returns the process's exit status.

#include <optional>

#include "cli/command_line.h"
#include "scripts/key_script.h"

namespace fractales {

int RunHeadlessCommand(const CommandLine& line);
int RunWindowCommand(const CommandLine& line);
int RunRenderCommand(const RenderOptions& options);

// The script of --keys or --keys-file (empty without either); nullopt, after
// a one-line message naming the bad token or the unreadable file, when there is none.
std::optional<KeyScript> KeysOption(const CommandLine& line);

}  // namespace fractales
