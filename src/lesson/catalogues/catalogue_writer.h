#pragma once
// A catalogue written as a file in the program's own format: a header that
// says how to use it, and each figure's four lines, each under a comment
// naming its fields, labelled as the built-in lines are (53 to 76).

#include <array>
#include <string>
#include <string_view>

#include "program/catalogue/figure_catalogue.h"

namespace fractales {

// The comment above each of a figure's four lines: the fields it holds, in
// the order they are read.
const std::array<std::string_view, 4>& CatalogueRecordLayout();

// The label of line `part` (0 to 3) of figure `number`, as the built-in text numbers them.
int CatalogueLineLabel(int number, int part);

// A side length as the shortest decimal that reads back as the same single.
std::string DecimalText(float value);

// `notes[f]`, when not empty, is written (as comment lines) above figure f.
using FigureNotes = std::array<std::string, kFigureCount + 1>;
// `header` is the file's opening comment: how to use it, where it came from.
std::string CatalogueFileText(const FigureCatalogue& catalogue, const FigureNotes& notes, std::string_view header);

}  // namespace fractales
