#pragma once
// What the lesson says of a figure's shape, in words of the language asked
// for: that its curve crosses itself and its copies overlap (and what the
// shoelace sum then counts), that it only touches itself at points, how much
// of it is seen where segments are traced twice; and of its dimension, that
// it is an upper bound where the copies overlap, or that there is none where
// the base model spans one segment or less.

#include <string>
#include <vector>

#include "lesson/numbers/figure_numbers.h"
#include "program/language.h"

namespace fractales {

// The statements on the figure's shape, each a sentence without its full
// stop; none for a figure whose orders are all simple.
std::vector<std::string> ShapeStatements(const FigureNumbers& figure, Language language);

// What goes with the dimension's value: "an upper bound: the copies
// overlap", the reason there is none, or nothing.
std::string DimensionNote(const FigureNumbers& figure, Language language);

// The dimension as the table and the sheet give it: "log 4 / log 3 =
// 1.2619", with its note in brackets, or "—" and the reason.
std::string DimensionStatement(const FigureNumbers& figure, Language language);

}  // namespace fractales
