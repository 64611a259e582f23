#pragma once
// A catalogue file's items where a user sees them: each item's line and
// place in the line, and which items each figure's four parts took as the
// loader read them. A file laid out as `fractales catalogue` prints it, one
// part a line, shows a slip as a part whose count does not match its line;
// a stop at the end of the file ("Out of DATA") or items left over are how
// the loader meets it, far from where it is.

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lesson/tracing/loaded_catalogue.h"
#include "program/catalogue/catalogue_file.h"

namespace fractales {

struct CatalogueItem {
  int line = 0;          // the file's line number
  int itemInLine = 0;    // from 1
  int itemsInLine = 0;   // of its line
  std::string_view text; // between its commas, blanks included
};

// Every item of the lines, in the order the loader reads them: a line's
// items are separated by commas, and a line of no comma is one item.
std::vector<CatalogueItem> CatalogueItems(std::span<const CatalogueLine> lines);

// The four parts of a figure as the loader read them: where each starts
// among the items and how many it took. A part the items ran out for
// is cut short.
enum class FigurePart { kHeader, kPositions, kTurnCodes, kSideLengths };
struct FigureItems {
  int figure = 0;
  std::array<std::size_t, 4> first{};
  std::array<std::size_t, 4> count{};
};

// The figures whose header was read whole, as `load` read them.
std::vector<FigureItems> ItemsOfFigures(const AttemptedLoad& attempt);

// The first part of a figure that starts a line and holds another number of
// items than that line has, named at the figure's header line:
// "Count mismatch in mine.txt, line 73: figure 6 has segmentCount 5, but its
// turn codes on line 75 are 4". Only asked when the load stopped or left
// items over, since a file may run a figure's items across lines at will.
std::optional<std::string> CountMismatch(const CatalogueFile& file, const AttemptedLoad& attempt);

}  // namespace fractales
