#pragma once
// The box-counting worksheet of one figure (lesson/measurement/box_worksheet.h),
// at most two pages, black on white: the figure's order under grids of three
// box sizes, each picture large enough to count its boxes by hand, the key's
// occupied boxes shaded and counted; then the table to fill in (size, count,
// log(1/s), log N), a log-log grid to plot the counts on, where the key puts
// its points, the fitted line and the similarity dimension's, and the
// slope with its comparison. PDF or SVG through cairo, fonts embedded.

#include "base/checked.h"
#include "export/encoding.h"
#include "export/worksheet.h"
#include "program/catalogue/figure_catalogue.h"
#include "program/language.h"

namespace fractales {

struct BoxSheetOptions {
  int figure = 0;
  int firstOrder = 0;  // the orders asked for: the sheet is of the last
  int lastOrder = 0;
  SheetFormat format = SheetFormat::kPdf;
  Paper paper = Paper::kA4;
  Language language = Language::kSpanish;
  bool blank = false;  // the students' sheet: no shading, no counts, no answers
};

// The whole file. The caller keeps the figure within 1-6 and the orders within
// the figure's.
Checked<Bytes> EncodeBoxSheet(const FigureCatalogue& catalogue, const BoxSheetOptions& options);

}  // namespace fractales
