// fractales: the program's entry on today's desktops.

#include <iostream>
#include <new>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "base/report.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "lesson/catalogues/catalogue_slips.h"
#include "program/language.h"
#include "system/process.h"

namespace {

// The language a command line asks for with --lang, even one that is
// refused for something else: its message box is in that language.
fractales::Language LanguageAsked(int argc, char** argv, fractales::Language otherwise) {
  std::optional<fractales::Language> asked;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    std::optional<std::string_view> code;
    if (argument == "--lang" && i + 1 < argc) code = argv[i + 1];
    if (argument.starts_with("--lang=")) code = argument.substr(7);
    if (code && fractales::LanguageOfCode(*code)) asked = fractales::LanguageOfCode(*code);
  }
  return asked.value_or(otherwise);
}

// `language` becomes the one the command line asks for, once it is read.
int RunCommandLine(int argc, char** argv, fractales::Language& language) {
  language = LanguageAsked(argc, argv, language);
  fractales::Checked<std::optional<fractales::CommandLine>> parsed = fractales::ParseCommandLine(argc, argv);
  if (!parsed) return fractales::Reported(std::cerr, parsed.failure());
  // Help or the version, printed.
  if (!*parsed) return 0;
  const fractales::CommandLine& line = **parsed;
  language = line.language;
  if (fractales::RunningInsideAZip()) {
    return fractales::Reported(std::cerr, fractales::Failed(std::string(TextOf(language, "windows.inside-zip"))));
  }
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

int Run(int argc, char** argv, fractales::Language& language) {
  int status = fractales::kStatusFailed;
  try {
    std::vector<std::string> arguments = fractales::ArgumentsInUtf8(argc, argv);
    std::vector<char*> pointers;
    for (std::string& argument : arguments) pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    status = RunCommandLine(static_cast<int>(arguments.size()), pointers.data(), language);
  } catch (const std::bad_alloc&) {
    // Files are written whole from memory already filled, so none is half done.
    return fractales::Reported(std::cerr, fractales::Failed("out of memory"));
  }
  const fractales::Checked<void> flushed = fractales::FlushStandardOutput();
  // A command that failed has already said why.
  if (flushed || status != 0) return status;
  return fractales::Reported(std::cerr, flushed.failure());
}

}  // namespace

int main(int argc, char** argv) {
  fractales::OpenClosedStandardDescriptors();
  fractales::WriteShortPastFileSizeLimit();
  // Started with a double-click or a shortcut, the program has no console to
  // say why it stops: what it says on standard error is kept, and shown in a
  // message box if it fails.
  std::ostringstream unseen;
  std::streambuf* errors = fractales::StandardErrorSeen() ? nullptr : std::cerr.rdbuf(unseen.rdbuf());
  fractales::Language language = fractales::Language::kSpanish;
  const int status = Run(argc, argv, language);
  if (errors == nullptr) return status;
  std::cerr.rdbuf(errors);
  std::string said = unseen.str();
  while (!said.empty() && said.back() == '\n') said.pop_back();
  if (status != 0 && !said.empty()) {
    fractales::ShowMessageBox(std::string(TextOf(language, "windows.box-title")),
                              said + "\n\n" + std::string(TextOf(language, "windows.box-help")));
  }
  return status;
}
