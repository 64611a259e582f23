#pragma once
// The measured dimension as text for people, CSV for a spreadsheet and JSON
// for programs: per order the sizes and counts of the boxes (over the exact
// segments and over the drawn screen), the ruler's lengths and steps, each
// slope, and the notes. The text is English unless a language is asked for;
// CSV and JSON keep a dot as the decimal point.

#include <optional>
#include <string>
#include <vector>

#include "lesson/measurement/figure_dimension.h"
#include "lesson/numbers/numbers_table.h"
#include "program/language.h"

namespace fractales {

// A note in words: "the copies overlap: measured 1.48, below log 7 / log 3 = 1.77".
std::string NoteText(const FigureDimension& figure, const DimensionNote& note, Language language);
// The same, of a similarity dimension and its formula.
std::string NoteText(const std::string& formula, const std::optional<double>& similarity, const DimensionNote& note,
                     Language language);

// The same note where the measured value has just been given, which it does
// not repeat: "below log 7 / log 3 = 1.77, because the copies overlap".
std::string NoteAfterValue(const std::string& formula, const std::optional<double>& similarity,
                           const DimensionNote& note, Language language);

std::string DimensionTable(const std::vector<FigureDimension>& figures, TableFormat format,
                           std::optional<Language> language);

// A picture's boxes, as the same formats; `name` is the picture's, for the text.
std::string PictureDimensionTable(const BoxCounts& counts, const std::string& name, TableFormat format,
                                  std::optional<Language> language);

}  // namespace fractales
