/*
 * Places wrapped text and a grid of square boxes, and draws traced curves into boxes. A grid is
 * worked out once by PictureGridIn; its methods then turn a cell's index into positions from the
 * stored sizes. Box outlines go straight to cairo, while curves go to the stroker or are appended
 * as text to the caller's string.
 */
#include "export/sheet_layout.h"

#include <algorithm>

#include "export/sheet_curves.h"
#include "lesson/tracing/unattended_program.h"
#include "program/drawing/full_size_trace.h"

namespace fractales {
namespace {

constexpr double kRuleWidth = 0.5;
constexpr double kPicturePadding = 6;  // between a box and its curve

}  // namespace

double ShowWrapped(cairo_t* cr, const Phrase& phrase, double x, double y, double width, double size, bool bold) {
  SetFont(cr, size, bold);
  const std::vector<Phrase> lines = WrappedPhrase(cr, phrase, width, size);
  // The step comes before each line but the first, so `y` ends on the last baseline: three lines
  // of size 10 from 100 stand at 100, 113 and 126.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) y += size * kSheetLineSpacing;
    ShowPhrase(cr, lines[i], x, y, size, bold);
  }
  return y;
}

double WrappedHeight(cairo_t* cr, const Phrase& phrase, double width, double size) {
  SetFont(cr, size);
  return static_cast<double>(WrappedPhrase(cr, phrase, width, size).size()) * size * kSheetLineSpacing;
}

// Tries each number of columns and keeps the largest side; on a tie the fewer columns stay. Five
// boxes in 300 by 200 with label and gap of 10 get sides 20, 46.7, 80, 65 and 50 for one to five
// columns, so three columns in two rows win.
PictureGrid PictureGridIn(const Box& area, int count, double labelHeight, double gap) {
  PictureGrid grid;
  grid.area = area;
  grid.count = std::max(count, 1);
  grid.labelHeight = labelHeight;
  grid.side = -1;
  for (int columns = 1; columns <= grid.count; ++columns) {
    const int rows = (grid.count + columns - 1) / columns;
    const double side = std::min(area.width / columns - gap, area.height / rows - labelHeight - gap);
    if (side > grid.side) grid.side = side, grid.columns = columns, grid.rows = rows;
  }
  // An area too small for its labels and gaps gives boxes of no size, not negative ones.
  grid.side = std::max(grid.side, 0.0);
  grid.cellWidth = area.width / grid.columns;
  grid.cellHeight = grid.side + labelHeight + gap;
  return grid;
}

double PictureGrid::CentreXAt(int index) const {
  // A last row of fewer cells is centred under the others.
  const int inLastRow = count - (rows - 1) * columns;
  // With five cells in three columns 100 wide, the last row holds two and shifts by 50, putting
  // their centres at 100 and 200.
  const double offset = index / columns == rows - 1 ? cellWidth * (columns - inLastRow) / 2 : 0;
  return area.x + offset + cellWidth * (index % columns + 0.5);
}

Box PictureGrid::BoxAt(int index) const {
  // The rows together are centred in the area's height.
  const double top = area.y + (area.height - cellHeight * rows) / 2 + cellHeight * (index / columns) +
                     (cellHeight - side - labelHeight) / 2;
  return Box{CentreXAt(index) - side / 2, top, side, side};
}

double PictureGrid::LabelBaselineAt(int index) const {
  const Box box = BoxAt(index);
  return box.y + box.height + labelHeight - 4;
}

void DrawOrderCurves(cairo_t* cr, const FigureCatalogue& catalogue, int figure, const std::vector<int>& orders,
                     const std::vector<Box>& boxes, SheetFormat format, double pageHeight, double curveWidth,
                     CurveStroker* stroker, std::string& curves) {
  // Every order is traced before the first is placed, since the placements share `writer.bounds`,
  // which must already cover them all.
  const auto program = ProgramWithCatalogue(catalogue);
  CurveWriter writer(format);
  program->state.traceObserver = &writer;
  // The request's check refuses orders the tracer skips; none is drawn here either.
  for (const int order : orders) TraceFullSize(program->state, figure, order, order);
  std::size_t length = 0;
  for (const std::string& text : writer.texts) length += text.size() + 256;
  if (!stroker) curves.reserve(curves.size() + length);
  for (std::size_t i = 0; i < writer.orders.size() && i < boxes.size(); ++i) {
    const Box& box = boxes[i];
    StrokeBox(cr, box, kRuleWidth);
    const CurvePlacement placement = PlacementIn(writer.bounds, box.x, box.y, box.width, box.height, kPicturePadding);
    if (stroker) {
      stroker->StrokeOrder(cr, placement, curveWidth, writer.orders[i]);
      // Later strokes that set no width of their own then get the rules' width, not the curve's.
      cairo_set_line_width(cr, kRuleWidth);
    } else if (format == SheetFormat::kSvg) {
      AppendSvgCurve(curves, placement, curveWidth, writer.texts[i]);
    } else {
      AppendPdfCurve(curves, placement, curveWidth, pageHeight, writer.texts[i]);
    }
    // Swapping with an empty string gives the memory back, which clear() need not do, so the texts
    // don't pile up beside their copies in `curves`.
    std::string().swap(writer.texts[i]);
  }
}

}  // namespace fractales
