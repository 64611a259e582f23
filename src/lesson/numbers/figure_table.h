#pragma once
// The table that `fractales render --list` prints: for each figure its
// number, the sides of its polygon, the segments of its base model, the orders
// it has and the segments a drawing of each order takes, all read from the
// loaded catalogue.

#include <string>

#include "program/catalogue/figure_catalogue.h"

namespace fractales {

std::string FigureTable(const FigureCatalogue& catalogue);

}  // namespace fractales
