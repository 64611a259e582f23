#pragma once
// What `fractales catalogue --check` says of a catalogue that loads: the
// properties the drawings rely on and the loader does not test, each broken
// one as a line naming the figure, the field and its value, in the words of
// the language asked for (the command line's English, the page's own).

#include <string>
#include <vector>

#include "lesson/tracing/loaded_catalogue.h"
#include "program/language.h"

namespace fractales {

// A side length more than this fraction away from the previous one divided
// by the base model's exact span is "far" from it: the built-in figures
// round theirs to two or three digits, all well within it. The built-in
// figure 4's order 6 (0.5 where 1.23 / 3 gives 0.41) is a deliberate
// exception, accepted while the figure is the built-in one.
inline constexpr double kSideLengthTolerance = 0.01;

std::vector<std::string> CatalogueWarnings(const LoadedCatalogue& loaded, Language language = Language::kEnglish);

// The warnings as a JSON array of strings, for the page.
std::string WarningsJson(const std::vector<std::string>& warnings);

}  // namespace fractales
