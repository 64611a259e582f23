// fractales catalogue: the built-in figures as a file to start from, and the
// check of a file before a class.
#include <algorithm>
#include <array>
#include <string_view>
#include <vector>
#include <cmath>
#include <iomanip>
#include <iostream>
#include <sstream>

#include "base/report.h"
#include "cli/commands.h"
#include "lesson/catalogues/catalogue_check.h"
#include "lesson/catalogues/catalogue_completion.h"
#include "lesson/catalogues/catalogue_report.h"
#include "lesson/catalogues/catalogue_slips.h"
#include "lesson/catalogues/catalogue_writer.h"
#include "lesson/design/figure_design.h"
#include "lesson/design/figure_editor.h"
#include "lesson/design/figure_link.h"
#include "program/catalogue/catalogue_text.h"
#include "system/documents.h"

namespace fractales {
namespace {

// The header names where the documents are on this system.
std::string FileHeader() {
  // The folder and each file name are joined as they are, so any separator between them has to
  // come from `folder`. Each line of the header starts with #, so loading skips it whole.
  const DocumentPlaces documents = Documents();
  return "# The figures of fractales as a catalogue file. `fractales --catalogue FILE`\n"
         "# draws the figures of FILE instead of the built-in ones (so do --headless,\n"
         "# render and the page's \"Cargar figuras\"); `fractales catalogue --check FILE`\n"
         "# says what it finds in FILE. Every field is explained in\n"
         "# " + documents.folder + documents.catalogue + ", and\n"
         "# " + documents.folder + documents.examples + " has figures to try.\n"
         "#\n"
         "# Six figures of four lines each. The items are numbers separated by commas;\n"
         "# a figure's items may run on across line ends. Blank lines and lines that\n"
         "# start with # are skipped. The number and colon that start a line are its\n"
         "# label, which loading does not use; a line may go without one.\n";
}

// The text is a flat run of lines, four to a figure, so the running index gives both the figure
// and the field: index 5 is field 1 (5 % 4) of figure 2 (5 / 4 + 1).
void PrintBuiltInCatalogue() {
  std::cout << FileHeader();
  int index = 0;
  for (const CatalogueLine& line : CatalogueText()) {
    const int field = index % 4;
    if (field == 0) std::cout << "\n# Figure " << index / 4 + 1 << "\n";
    std::cout << CatalogueRecordLayout()[static_cast<std::size_t>(field)] << line.label << ":" << line.text << "\n";
    ++index;
  }
}

// Warnings go to standard output and leave the exit status at 0. A file that cannot be read, or
// that CheckCatalogue refuses, is told on standard error and ends with the status from Reported.
int CheckCatalogueFile(const std::string& path, Language language) {
  const Checked<CatalogueFile> file = ReadCatalogueFile(path);
  if (!file) return Reported(std::cerr, file.failure());
  const Checked<CatalogueReport> report = CheckCatalogue(*file, language);
  if (!report) return Reported(std::cerr, report.failure());
  for (const std::string& warning : report->warnings) std::cout << report->WarningLine(file->Name(), warning) << "\n";
  std::cout << report->Summary(file->Name()) << "\n";
  return 0;
}

// The completed text is built whole before any of it is printed, so a failure leaves standard
// output empty for a script that redirects it.
int CompleteCatalogueFile(const std::string& path) {
  const Checked<CatalogueFile> file = ReadCatalogueFile(path);
  if (!file) return Reported(std::cerr, file.failure());
  const Checked<std::string> completed = CompletedCatalogueText(*file, FileHeader());
  if (!completed) return Reported(std::cerr, completed.failure());
  std::cout << *completed;
  return 0;
}

// Either step can fail: the link may not parse into a design, or the design may not give a
// catalogue text. Both are told on standard error before anything is printed.
int PrintLinkCatalogue(const std::string& link) {
  const Checked<FigureDesign> design = ParseFigureLink(link);
  if (!design) return Reported(std::cerr, design.failure());
  const Checked<std::string> text = DesignedCatalogueFile(*design, FileHeader());
  if (!text) return Reported(std::cerr, text.failure());
  std::cout << *text;
  return 0;
}

}  // namespace

// The parser lets at most one of --check, --complete and --from-link through, so the order of
// these tests decides nothing. With none of them the built-in figures are printed.
int RunCatalogueCommand(const CommandLine& line) {
  // The warnings are English for scripts, unless --lang asks.
  if (line.check) return CheckCatalogueFile(*line.check, line.languageGiven ? line.language : Language::kEnglish);
  if (line.complete) return CompleteCatalogueFile(*line.complete);
  if (line.fromLink) return PrintLinkCatalogue(*line.fromLink);
  PrintBuiltInCatalogue();
  return 0;
}

}  // namespace fractales
