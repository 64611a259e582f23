#pragma once
// A printable worksheet of one figure: one page, black on white, with the
// figure's title, the table of the numbers of its orders (or the same table
// with empty cells, for the students to fill) and each order drawn in a box
// of its own with its name under it. Vector throughout, fonts embedded, as
// PDF or SVG through cairo, but for the curves, written as their walks go.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/checked.h"
#include "export/encoding.h"
#include "program/catalogue/figure_catalogue.h"
#include "program/language.h"

namespace fractales {

enum class SheetFormat { kPdf, kSvg };
enum class Paper { kA4, kLetter };
// What a blank sheet keeps of the numbers: nothing (the answer key), order
// 1's row, or that and every order's segment length.
enum class BlankSheet { kNone, kFirstOrder, kLengths };

struct WorksheetOptions {
  int figure = 0;
  int firstOrder = 0;
  int lastOrder = 0;
  SheetFormat format = SheetFormat::kPdf;
  Paper paper = Paper::kA4;
  Language language = Language::kSpanish;
  BlankSheet blank = BlankSheet::kNone;
  // The most segments of an order's curve in one stroke: the sheet looks the
  // same with any, and the fewer, the less memory cairo takes.
  std::size_t segmentsPerStroke = 4096;
  // A sheet's curves are written by the worksheet itself, the walk's own
  // numbers as an SVG's polylines or a PDF's paths; cairo can draw them
  // instead, for a comparison.
  bool curvesByCairo = false;
};

// The page's size in points (1/72 inch).
struct PageSize {
  double width = 0;
  double height = 0;
};
PageSize PageSizeOf(Paper paper);

// The whole file, of a figure of `catalogue`. The caller keeps the figure
// within 1-6 and the orders within the figure's.
Checked<Bytes> EncodeWorksheet(const FigureCatalogue& catalogue, const WorksheetOptions& options);

}  // namespace fractales
