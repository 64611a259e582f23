#pragma once
// What the lesson says of a figure's shape, in words of the language's file
// and numbers written by its rules: that its curve crosses itself and its
// copies overlap (and what the shoelace sum then counts), that it only
// touches itself at points, how much of it is seen where segments are traced
// twice; and of its dimension, that it is an upper bound where the copies
// overlap.

#include <climits>
#include <string>
#include <vector>

#include "lesson/numbers/figure_numbers.h"
#include "program/language.h"

namespace fractales {

// The statements on the figure's shape, each a clause without its full
// stop, to follow a label's colon; none for a figure whose orders are all
// simple. Without numbers, only whether it overlaps or touches itself, from
// which order on (a blank sheet's, and the laws'); with them, also what the
// shoelace sum counts and how much of the curve is seen, at the last of the
// orders `firstOrder` to `lastOrder` (those a table shows) and never of an
// order outside them.
enum class ShapeNumbers { kWith, kWithout };
std::vector<std::string> ShapeStatements(const FigureNumbers& figure, Language language,
                                         ShapeNumbers numbers = ShapeNumbers::kWith, int firstOrder = 1,
                                         int lastOrder = INT_MAX);

// What goes with the dimension's value where the copies overlap: "an upper
// bound: the copies overlap"; else nothing.
std::string DimensionNote(const FigureNumbers& figure, Language language);

}  // namespace fractales
