#pragma once
// The values of a figure that leave the program nothing to draw, or that it
// cannot draw as asked: a base model of fewer than two segments, a polygon
// of no sides, orders that do not exist, a thumbnail of an order the figure
// does not have. The loader takes them as they are and the program keeps
// going; `catalogue --check` warns of each, one line apiece, as "figure N,
// FIELD VALUE: what happens", in the words of `language` (the field's name
// and its value as the file writes them).

#include <string>
#include <vector>

#include "program/catalogue/figure_catalogue.h"
#include "program/language.h"

namespace fractales {

std::vector<std::string> UndrawableValues(int number, const Figure& figure, Language language = Language::kEnglish);

// Whether the tracer draws anything of the figure at all: a base model of
// 2 to 21 segments, at least one side, at least one order.
bool HasSomethingToDraw(const Figure& figure);

}  // namespace fractales
