// fractales: the program's entry on today's desktops.

#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "base/report.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "lesson/catalogues/catalogue_slips.h"
#include "system/process.h"

namespace {

int RunCommandLine(int argc, char** argv) {
  fractales::Checked<std::optional<fractales::CommandLine>> parsed = fractales::ParseCommandLine(argc, argv);
  if (!parsed) return fractales::Reported(std::cerr, parsed.failure());
  // Help or the version, printed.
  if (!*parsed) return 0;
  const fractales::CommandLine& line = **parsed;
  if (line.mode == fractales::CommandLine::Mode::kCatalogue) return fractales::RunCatalogueCommand(line);
  std::optional<fractales::CatalogueFile> file;
  if (line.catalogue) {
    fractales::Checked<fractales::CatalogueFile> read = fractales::ReadCatalogueFile(*line.catalogue);
    if (!read) return fractales::Reported(std::cerr, read.failure());
    file = std::move(read).value();
    // Named in the command line's English, whatever the screens speak.
    fractales::StopAtDecimalComma(*file, fractales::Language::kEnglish);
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
  fractales::WriteShortPastFileSizeLimit();
  int status = fractales::kStatusFailed;
  try {
    std::vector<std::string> arguments = fractales::ArgumentsInUtf8(argc, argv);
    std::vector<char*> pointers;
    for (std::string& argument : arguments) pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    status = RunCommandLine(static_cast<int>(arguments.size()), pointers.data());
  } catch (const std::bad_alloc&) {
    // Files are written whole from memory already filled, so none is half done.
    return fractales::Reported(std::cerr, fractales::Failed("out of memory"));
  }
  const fractales::Checked<void> flushed = fractales::FlushStandardOutput();
  // A command that failed has already said why.
  if (flushed || status != 0) return status;
  return fractales::Reported(std::cerr, flushed.failure());
}
