// fractales: the program's entry on today's desktops.

#include "cli/command_line.h"
#include "cli/commands.h"

int main(int argc, char** argv) {
  const fractales::ParseResult parsed = fractales::ParseCommandLine(argc, argv);
  if (!parsed.commandLine) return parsed.exitStatus;
  const fractales::CommandLine& line = *parsed.commandLine;
  if (line.mode == fractales::CommandLine::Mode::kCatalogue) return fractales::RunCatalogueCommand(line);
  std::optional<fractales::CatalogueFile> file;
  if (line.catalogue) {
    file = fractales::ReadCatalogueFile(*line.catalogue);
    if (!file) return 1;
  }
  const fractales::CatalogueFile* catalogue = file ? &*file : nullptr;
  switch (line.mode) {
    case fractales::CommandLine::Mode::kHeadless:
      return fractales::RunHeadlessCommand(line, catalogue);
    case fractales::CommandLine::Mode::kRender:
      return fractales::RunRenderCommand(line.render, catalogue);
    case fractales::CommandLine::Mode::kWindow:
    case fractales::CommandLine::Mode::kCatalogue:
      break;
  }
  return fractales::RunWindowCommand(line, catalogue);
}
