// fractales: the program's entry on today's desktops.

#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "system/process.h"

namespace {

int RunCommandLine(int argc, char** argv) {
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

}  // namespace

int main(int argc, char** argv) {
  fractales::OpenClosedStandardDescriptors();
  int status = 1;
  try {
    std::vector<std::string> arguments = fractales::ArgumentsInUtf8(argc, argv);
    std::vector<char*> pointers;
    for (std::string& argument : arguments) pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    status = RunCommandLine(static_cast<int>(arguments.size()), pointers.data());
  } catch (const std::bad_alloc&) {
    // Files are written whole from memory already filled, so none is half done.
    std::cerr << "fractales: out of memory\n";
    return 1;
  }
  const fractales::Checked<void> flushed = fractales::FlushStandardOutput();
  // A command that failed has already said why.
  if (flushed || status != 0) return status;
  std::cerr << "fractales: " << flushed.message() << "\n";
  return 1;
}
