#include "lesson/catalogues/catalogue_completion.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "lesson/catalogues/catalogue_slips.h"
#include "lesson/catalogues/catalogue_writer.h"
#include "lesson/design/figure_design.h"
#include "lesson/design/figure_editor.h"
#include "lesson/tracing/loaded_catalogue.h"

namespace fractales {
namespace {

std::string CompletionNote(const Figure& figure) {
  return "Worked out by fractales catalogue --complete from the polygon, the turns, the base model\n"
         "and order 1's side " + DecimalText(figure.sideLengths[1]) + ": each order's side is the one before divided by the span, " +
         FourDigitText(BaseModelSpan(figure)) + ";\n" + std::to_string(figure.orderCount) +
         " orders; the start point centres every order; the thumbnail shows order " +
         std::to_string(figure.thumbDepth + 2) + " in its cell.";
}

// The comment lines the completed file writes again: the header's, the
// records' layout and the figures' headings.
bool WrittenAgain(std::string_view fileHeader, const std::string& comment) {
  std::string_view header = fileHeader;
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
std::string DroppedNote(std::string_view header, const CatalogueFile& file, const LoadedCatalogue& load) {
  const auto comments = std::count_if(file.CommentLines().begin(), file.CommentLines().end(),
                                      [&](const std::string& comment) { return !WrittenAgain(header, comment); });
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

}  // namespace

Checked<std::string> CompletedCatalogueText(const CatalogueFile& file, std::string_view header) {
  // Completing a file whose items are shifted would only shift them further.
  if (const std::optional<std::string> slip = CatalogueSlip(file, AttemptLoad(file))) return Failed(*slip);
  Checked<LoadedCatalogue> load = LoadCatalogueFile(file);
  if (!load) return load.failure();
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
    if (!completed) return Failed(file.Name() + ": cannot complete " + completed.message());
    figure = *completed;
    notes[static_cast<std::size_t>(number)] = CompletionNote(figure);
  }
  return CatalogueFileText(load->catalogue, notes, std::string(header) + DroppedNote(header, file, *load));
}

}  // namespace fractales
