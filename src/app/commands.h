#pragma once
// The three ways to run fractales, one per mode of the command line. Each
// returns the process's exit status.

#include "app/command_line.h"

namespace fractales {

int RunHeadlessCommand(const CommandLine& line);
int RunWindowCommand(const CommandLine& line);
int RunRenderCommand(const RenderOptions& options);

}  // namespace fractales
