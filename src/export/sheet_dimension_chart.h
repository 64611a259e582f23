#pragma once
// The answer key's log-log chart of a box count through cairo: the counts
// as points, the fitted line and the similarity dimension's line, each named
// under the plot, with whole-number ticks on both axes.

#include <cairo.h>

#include "export/sheet_text.h"
#include "lesson/numbers/lesson_document.h"

namespace fractales {

void DrawDimensionChart(cairo_t* cr, const DimensionChart& chart, const Box& box);

}  // namespace fractales
