// fractales: the program's entry on today's desktops.

#include "cli/command_line.h"
#include "cli/commands.h"

int main(int argc, char** argv) {
  const fractales::ParseResult parsed = fractales::ParseCommandLine(argc, argv);
  if (!parsed.commandLine) return parsed.exitStatus;
  const fractales::CommandLine& line = *parsed.commandLine;
  switch (line.mode) {
    case fractales::CommandLine::Mode::kHeadless:
      return fractales::RunHeadlessCommand(line);
    case fractales::CommandLine::Mode::kRender:
      return fractales::RunRenderCommand(line.render);
    case fractales::CommandLine::Mode::kWindow:
      break;
  }
  return fractales::RunWindowCommand(line);
}
