#pragma once
// What the worksheets lay out alike: text wrapped to a width, the grid of
// square picture boxes that gives them the largest side in a part of the
// page, and the orders' curves drawn in such boxes, all at one scale so
// that their sizes compare as on the screen.

#include <cairo.h>

#include <string>
#include <vector>

#include "export/sheet_text.h"
#include "export/worksheet.h"
#include "lesson/numbers/phrase.h"
#include "program/catalogue/figure_catalogue.h"

namespace fractales {

// Baseline to baseline, in sizes of the font.
inline constexpr double kSheetLineSpacing = 1.3;

// Lines of a phrase from the baseline `y` down, wrapped to `width`; returns
// the last line's baseline.
double ShowWrapped(cairo_t* cr, const Phrase& phrase, double x, double y, double width, double size,
                   bool bold = false);
// The height the phrase's lines take, a line spacing each.
double WrappedHeight(cairo_t* cr, const Phrase& phrase, double width, double size);

// `count` square boxes in rows and columns within `area`, each cell a box
// with room for a label of `labelHeight` under it and `gap` around it: as
// many columns as give the largest side.
struct PictureGrid {
  Box area;
  int count = 0, columns = 1, rows = 1;
  double side = 0;
  double cellWidth = 0, cellHeight = 0;
  double labelHeight = 0;
  // The square box of cell `index`, row by row, centred in its cell.
  Box BoxAt(int index) const;
  // The baseline of the label under that box, and its centre.
  double LabelBaselineAt(int index) const;
  double CentreXAt(int index) const;
};
PictureGrid PictureGridIn(const Box& area, int count, double labelHeight, double gap);

// The orders of `figure` traced once, their common bounds gathered, and each
// drawn in its box (`boxes[i]` for `orders[i]`), outlined, `curveWidth`
// points wide. The curves are written by the sheet itself into `curves` (an
// SVG's polylines, a PDF's content for a page `pageHeight` high), or
// stroked by `stroker` where one is given.
void DrawOrderCurves(cairo_t* cr, const FigureCatalogue& catalogue, int figure, const std::vector<int>& orders,
                     const std::vector<Box>& boxes, SheetFormat format, double pageHeight, double curveWidth,
                     CurveStroker* stroker, std::string& curves);

}  // namespace fractales
