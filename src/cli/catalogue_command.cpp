// fractales catalogue: the built-in figures as a file to start from, and the
// check of a file before a class.
#include <array>
#include <iostream>

#include "cli/commands.h"
#include "lesson/catalogue_check.h"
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

// The comment above each of the four lines of a figure: the fields the line
// holds, in the order they are read.
constexpr std::array<const char*, 4> kRecordLayout = {
    "# segmentCount, turnAngle0, turnAngle1, turnAngle3, repeatLimit, reservedField, stepLimit, orderCount\n",
    "# startX, startY, thumbX, thumbY, thumbDepth\n",
    "# turnCodes: segmentCount codes; 0, 1, 3 turn by turnAngle0, 1, 3; 2 goes straight on\n",
    "# sideLengths: orderCount lengths in pixels, for orders 1 to orderCount\n",
};

void PrintBuiltInCatalogue() {
  std::cout << kFileHeader;
  int index = 0;
  for (const CatalogueLine& line : CatalogueText()) {
    const int field = index % 4;
    if (field == 0) std::cout << "\n# Figure " << index / 4 + 1 << "\n";
    std::cout << kRecordLayout[static_cast<std::size_t>(field)] << line.label << ":" << line.text << "\n";
    ++index;
  }
}

int CheckCatalogueFile(const std::string& path) {
  const std::optional<CatalogueFile> file = ReadCatalogueFile(path);
  if (!file) return 1;
  const std::optional<LoadedCatalogue> load = LoadOrReport(&*file);
  if (!load) return 1;
  const std::vector<std::string> warnings = CatalogueWarnings(*load);
  for (const std::string& warning : warnings) std::cout << file->Name() << ": warning: " << warning << "\n";
  std::cout << file->Name() << ": six figures loaded from " << load->itemsRead << " items, " << warnings.size()
            << (warnings.size() == 1 ? " warning\n" : " warnings\n");
  return 0;
}

}  // namespace

int RunCatalogueCommand(const CommandLine& line) {
  if (line.check) return CheckCatalogueFile(*line.check);
  PrintBuiltInCatalogue();
  return 0;
}

}  // namespace fractales
