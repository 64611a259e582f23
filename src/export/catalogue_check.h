#pragma once
// What `fractales catalogue --check` says of a catalogue that loads: the
// properties the drawings rely on and the loader does not test, each broken
// one as a line naming the figure, the field and its value.

#include <cstdint>
#include <string>
#include <vector>

#include "export/figure_table.h"
#include "program/catalogue/catalogue_file.h"

namespace fractales {

// A side length more than this fraction away from the previous one divided
// by the base model's exact span is "far" from it: the built-in figures
// round theirs to two or three digits, all well within it. The built-in
// figure 4's order 6 (0.5 where 1.23 / 3 gives 0.41) is a deliberate
// exception, accepted while the figure is the built-in one.
inline constexpr double kSideLengthTolerance = 0.01;

// Orders with more segments than this are not traced to find where they
// reach on the screen; their lower orders show the same outline.

std::vector<std::string> CatalogueWarnings(const QuietLoad& load);

}  // namespace fractales
