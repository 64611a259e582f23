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
#include "lesson/catalogues/catalogue_report.h"
#include "lesson/catalogues/catalogue_slips.h"
#include "lesson/catalogues/catalogue_writer.h"
#include "lesson/design/figure_design.h"
#include "lesson/design/figure_editor.h"
#include "lesson/design/figure_link.h"
#include "program/catalogue/catalogue_text.h"

namespace fractales {
namespace {

constexpr const char* kFileHeader =
    "# The figures of fractales as a catalogue file. `fractales --catalogue FILE`\n"
    "# draws the figures of FILE instead of the built-in ones (so do --headless,\n"
    "# render and the page's \"Cargar figuras\"); `fractales catalogue --check FILE`\n"
    "# says what it finds in FILE. Every field is explained in\n"
    "# " FRACTALES_DOC_DIR "/docs/catalogue.md, and\n"
    "# " FRACTALES_DOC_DIR "/examples/ has figures to try.\n"
    "#\n"
    "# Six figures of four lines each. The items are numbers separated by commas;\n"
    "# a figure's items may run on across line ends. Blank lines and lines that\n"
    "# start with # are skipped. The number and colon that start a line are its\n"
    "# label, which loading does not use; a line may go without one.\n";

void PrintBuiltInCatalogue() {
  std::cout << kFileHeader;
  int index = 0;
  for (const CatalogueLine& line : CatalogueText()) {
    const int field = index % 4;
    if (field == 0) std::cout << "\n# Figure " << index / 4 + 1 << "\n";
    std::cout << CatalogueRecordLayout()[static_cast<std::size_t>(field)] << line.label << ":" << line.text << "\n";
    ++index;
  }
}

int CheckCatalogueFile(const std::string& path) {
  const Checked<CatalogueFile> file = ReadCatalogueFile(path);
  if (!file) return Reported(std::cerr, file.failure());
  const Checked<CatalogueReport> report = CheckCatalogue(*file);
  if (!report) return Reported(std::cerr, report.failure());
  for (const std::string& warning : report->warnings) std::cout << file->Name() << ": warning: " << warning << "\n";
  std::cout << report->Summary(file->Name()) << "\n";
  return 0;
}

std::string CompletionNote(const Figure& figure) {
  return "Worked out by fractales catalogue --complete from the polygon, the turns, the base model\n"
         "and order 1's side " + DecimalText(figure.sideLengths[1]) + ": each order's side is the one before divided by the span, " +
         FourDigitText(BaseModelSpan(figure)) + ";\n" + std::to_string(figure.orderCount) +
         " orders; the start point centres every order; the thumbnail shows order " +
         std::to_string(figure.thumbDepth + 2) + " in its cell.";
}

// The comment lines the completed file writes again: the header's, the
// records' layout and the figures' headings.
bool WrittenAgain(const std::string& comment) {
  std::string_view header = kFileHeader;
  while (!header.empty()) {
    const std::size_t end = header.find('\n');
    if (header.substr(0, end) == comment) return true;
    header.remove_prefix(end == std::string_view::npos ? header.size() : end + 1);
  }
  for (const std::string_view layout : CatalogueRecordLayout()) {
    if (layout.substr(0, layout.size() - 1) == comment) return true;
  }
  for (int number = 1; number <= kFigureCount; ++number) {
    if (comment == "# Figure " + std::to_string(number)) return true;
  }
  return comment == "# (none)";
}

// What of the file the completed one leaves out, said at its top: the
// file's own comments (the completion writes its notes in their place) and
// any items after the sixth figure, which nothing reads.
std::string DroppedNote(const CatalogueFile& file, const LoadedCatalogue& load) {
  const auto comments = std::count_if(file.CommentLines().begin(), file.CommentLines().end(),
                                      [](const std::string& comment) { return !WrittenAgain(comment); });
  std::vector<std::string> dropped;
  if (comments > 0) {
    dropped.push_back(std::to_string(comments) + (comments == 1 ? " comment line" : " comment lines") + " of its own");
  }
  if (load.itemsLeftOver > 0) {
    dropped.push_back(std::to_string(load.itemsLeftOver) + (load.itemsLeftOver == 1 ? " item" : " items") +
                      " after figure 6");
  }
  if (dropped.empty()) return "";
  return "#\n# Not kept from " + file.Name() + ": " + dropped[0] + (dropped.size() > 1 ? " and " + dropped[1] : "") +
         ".\n";
}

int CompleteCatalogueFile(const std::string& path) {
  const Checked<CatalogueFile> file = ReadCatalogueFile(path);
  if (!file) return Reported(std::cerr, file.failure());
  // Completing a file whose items are shifted would only shift them further.
  if (const std::optional<std::string> slip = CatalogueSlip(*file, AttemptLoad(*file))) {
    return Reported(std::cerr, Failed(*slip));
  }
  Checked<LoadedCatalogue> load = LoadCatalogueFile(*file);
  if (!load) return Reported(std::cerr, load.failure());
  FigureNotes notes;
  const FigureCatalogue builtIn = BuiltInCatalogue().catalogue;
  for (int number = 1; number <= kFigureCount; ++number) {
    Figure& figure = load->catalogue.figures[static_cast<std::size_t>(number)];
    // The program's own figures stay as they were made.
    if (figure == builtIn.figures[static_cast<std::size_t>(number)]) continue;
    if (const Checked<void> completable = CheckCompletable(figure); !completable) {
      notes[static_cast<std::size_t>(number)] = "Not completed, written as it was read: " + completable.message();
      continue;
    }
    // A figure that cannot be completed into one that can be drawn is the
    // input's fault: nothing is written that the check would refuse.
    const Checked<Figure> completed = CompletedFigure(figure, number);
    if (!completed) return Reported(std::cerr, Failed(file->Name() + ": cannot complete " + completed.message()));
    figure = *completed;
    notes[static_cast<std::size_t>(number)] = CompletionNote(figure);
  }
  std::cout << CatalogueFileText(load->catalogue, notes, kFileHeader + DroppedNote(*file, *load));
  return 0;
}

int PrintLinkCatalogue(const std::string& link) {
  const Checked<FigureDesign> design = ParseFigureLink(link);
  if (!design) return Reported(std::cerr, design.failure());
  const Checked<std::string> text = DesignedCatalogueFile(*design, kFileHeader);
  if (!text) return Reported(std::cerr, text.failure());
  std::cout << *text;
  return 0;
}

}  // namespace

int RunCatalogueCommand(const CommandLine& line) {
  if (line.check) return CheckCatalogueFile(*line.check);
  if (line.complete) return CompleteCatalogueFile(*line.complete);
  if (line.fromLink) return PrintLinkCatalogue(*line.fromLink);
  PrintBuiltInCatalogue();
  return 0;
}

}  // namespace fractales
