#pragma once
// A catalogue loaded by the program's own loader, once per command or page,
// and handed to everything that draws or measures its figures; and the size
// of a figure's drawings, read from it.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/checked.h"
#include "program/catalogue/catalogue_file.h"
#include "program/catalogue/catalogue_text.h"
#include "program/catalogue/figure_catalogue.h"

namespace fractales {

struct LoadedCatalogue {
  FigureCatalogue catalogue;
  std::string source;  // the file's name in messages; empty for the built-in figures
  int itemsRead = 0;
  // Items after the sixth figure, and where the first of them stands.
  int itemsLeftOver = 0;
  std::string leftOverPlace;
};

// The program's loader run over the lines with nobody at the keyboard: the
// stop that would end the program ("Syntax error in ...") is the failure, and
// so is a figure too large to draw (CheckDrawingSizes).
Checked<LoadedCatalogue> LoadCatalogueLines(std::span<const CatalogueLine> lines, std::string_view source);
Checked<LoadedCatalogue> LoadCatalogueFile(const CatalogueFile& file);
// The file's catalogue, or the built-in one when there is no file.
Checked<LoadedCatalogue> LoadCatalogueOf(const CatalogueFile* file);

// As far as the loader gets: the figures and the items it read before any
// stop, and the stop's line; for naming a slip where it is, not where the
// loader meets it.
struct AttemptedLoad {
  LoadedCatalogue loaded;
  std::optional<std::string> stop;
};
AttemptedLoad AttemptLoad(const CatalogueFile& file);

// The figures the program starts with; their text always loads.
LoadedCatalogue BuiltInCatalogue();

// Segments the tracer draws for one order: one pass per side, each of
// segmentCount to the power order - 1 segments.
std::int64_t SegmentsPerDrawing(const Figure& figure, int order);

// The most segments one drawing of a figure may take: its step-by-step show
// (orders 1 to stepLimit + 1 one after another), its gallery thumbnail, or
// any one of its orders. More would keep the program drawing for over a
// minute at full speed, or for days: a catalogue that asks for more is
// refused when it is loaded, with the figure and the field.
inline constexpr std::int64_t kMostSegmentsOfADrawing = std::int64_t{1} << 31;

// Refused, with one line naming the figure and the field, when a figure's
// show, thumbnail or order would draw more than kMostSegmentsOfADrawing.
// Counted from the record's numbers alone, before anything is drawn.
Checked<void> CheckDrawingSizes(const FigureCatalogue& catalogue, std::string_view source);

// Orders of more segments than this are not traced to be measured: a figure
// of a catalogue file may ask for trillions.
inline constexpr std::int64_t kMostSegmentsToMeasure = 1'000'000;

}  // namespace fractales
