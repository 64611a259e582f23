#pragma once
// The key script of a whole tour of the program: from the gallery, every
// figure's step-by-step show (a key at each pause) and every order in its
// browser, then F.

#include <string>

namespace fractales {

struct FigureCatalogue;

std::string TourScript(const FigureCatalogue& catalogue);

// The tour of the built-in catalogue.
std::string BuiltInTourScript();

}  // namespace fractales
