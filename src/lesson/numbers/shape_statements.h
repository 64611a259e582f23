#pragma once
// What the lesson says of a figure's shape, in words of the language's file
// and numbers written by its rules: that its curve crosses itself and its
// copies overlap (and what the shoelace sum then counts), that it only
// touches itself at points, how much of it is seen where segments are traced
// twice; and of its dimension, that it is an upper bound where the copies
// overlap.

#include <string>
#include <vector>

#include "lesson/numbers/figure_numbers.h"
#include "program/language.h"

namespace fractales {

// The statements on the figure's shape, each a sentence without its full
// stop; none for a figure whose orders are all simple. Without numbers, only
// whether it overlaps or touches itself (a blank sheet's).
enum class ShapeNumbers { kWith, kWithout };
std::vector<std::string> ShapeStatements(const FigureNumbers& figure, Language language,
                                         ShapeNumbers numbers = ShapeNumbers::kWith);

// What goes with the dimension's value where the copies overlap: "an upper
// bound: the copies overlap"; else nothing.
std::string DimensionNote(const FigureNumbers& figure, Language language);

}  // namespace fractales
