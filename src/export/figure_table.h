#pragma once
// The table that `fractales render --list` prints: for each figure its
// number, the sides of its polygon, the segments of its base model, the orders
// it has and the segments a drawing of each order takes, all read from the
// loaded catalogue.

#include <cstdint>
#include <string>

#include "program/catalogue/figure_catalogue.h"

namespace fractales {

// Segments the tracer draws for one order: one pass per side, each of
// segmentCount to the power order - 1 segments.
std::int64_t SegmentsPerDrawing(const Figure& figure, int order);

// Orders of more segments than this are not traced to be measured: a figure
// of a catalogue file may ask for trillions.
inline constexpr std::int64_t kMostSegmentsToMeasure = 1'000'000;

std::string FigureTable(const FigureCatalogue& catalogue);

}  // namespace fractales
