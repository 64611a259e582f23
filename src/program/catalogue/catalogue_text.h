#pragma once
// The figure catalogue as it is built into the program: 24 lines of
// comma-separated decimal numbers, four per figure.

#include <span>
#include <string_view>

namespace fractales {

struct CatalogueLine {
  int label;              // the line's label, used only to name the place of a fault
  std::string_view text;  // the numbers, blanks included
};

std::span<const CatalogueLine> CatalogueText();

// The catalogue text a program loads at start-up: the built-in one, or the
// lines of a file and the file's name, for the places of its stops.
struct CatalogueTextSource {
  std::span<const CatalogueLine> lines = CatalogueText();
  std::string_view source;
};

}  // namespace fractales
