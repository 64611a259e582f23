#pragma once
// A printable worksheet of one figure: one page, black on white, laid out
// from the figure's lesson document (lesson/numbers/lesson_document.h): its
// title, laws, the table of its orders (or the blank one the students fill),
// notes, base model, growth chart, each order drawn in a box of its own, and
// the questions with the key's answers. Vector throughout, fonts embedded, as
// PDF or SVG through cairo, but for the curves, written as their walks go
// (export/sheet_curves.h) and added to cairo's file (export/sheet_pdf.h).

#include <cstdint>
#include <string>
#include <vector>

#include "base/checked.h"
#include "export/encoding.h"
#include "program/catalogue/figure_catalogue.h"
#include "program/language.h"

typedef struct _cairo cairo_t;

namespace fractales {

enum class SheetFormat { kPdf, kSvg };
enum class Paper { kA4, kLetter };
// What a blank sheet keeps of the numbers: nothing (the answer key), order
// 1's row, or that and every order's exact segment length.
enum class BlankSheet { kNone, kFirstOrder, kLengths };

struct WorksheetOptions {
  int figure = 0;
  int firstOrder = 0;
  int lastOrder = 0;
  SheetFormat format = SheetFormat::kPdf;
  Paper paper = Paper::kA4;
  Language language = Language::kSpanish;
  BlankSheet blank = BlankSheet::kNone;
};

// The page's size in points (1/72 inch).
struct PageSize {
  double width = 0;
  double height = 0;
};
PageSize PageSizeOf(Paper paper);

// Where an order's curve lands on the page: a point of the screen (x, y)
// at (originX + scale · x, originY + scale · y) points.
struct CurvePlacement {
  double scale = 1, originX = 0, originY = 0;
};

// What strokes the orders' curves with cairo in place of the sheet's own
// writing of them, for a comparison of the two: it is given each order's
// placement, and the stroke's width in points.
class CurveStroker {
 public:
  virtual ~CurveStroker() = default;
  virtual void StrokeOrder(cairo_t* cr, const CurvePlacement& placement, double width, int order) = 0;
};

// The whole file, of a figure of `catalogue`. The caller keeps the figure
// within 1-6 and the orders within the figure's.
Checked<Bytes> EncodeWorksheet(const FigureCatalogue& catalogue, const WorksheetOptions& options,
                               CurveStroker* stroker = nullptr);

}  // namespace fractales
