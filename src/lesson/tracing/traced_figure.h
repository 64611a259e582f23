#pragma once
// A figure drawn for export: orders A to B from the figure's full-size start
// point, each over the earlier ones in its own colour, on a cleared screen,
// with no texts and no pauses. The program's own tracer does the drawing;
// besides the pixels, the turtle's walk is kept point by point exactly as the
// tracer computed it, for vector output.

#include <cstddef>
#include <memory>
#include <vector>

#include "program/catalogue/figure_catalogue.h"
#include "program/drawing/trace_observer.h"
#include "services/screen_geometry.h"

namespace fractales {

struct OrderWalk {
  int order = 0;
  int colour = 0;             // the colour number the tracer drew the order in
  std::vector<PointF> points;  // where the order starts, then the end of every segment

  std::size_t SegmentCount() const { return points.empty() ? 0 : points.size() - 1; }
};

struct FigureDrawing {
  int figure = 0;
  int firstOrder = 0;
  int lastOrder = 0;
  PointF start;
  std::unique_ptr<const Framebuffer> pixels;  // on the heap, as a screen's are
  std::vector<OrderWalk> walks;  // one per order drawn, firstOrder first

  std::size_t SegmentCount() const;
};

// Whether the walk is kept: only vector output needs it, and keeping a point
// per segment costs a picture more than the drawing does.
enum class KeptWalk { kYes, kNo };

// The caller keeps `figure` within 1-6 and the orders within 1 to its
// orderCount, as the program's own screens do. Without the walk, `walks` is
// empty.
FigureDrawing DrawFigureForExport(const FigureCatalogue& catalogue, int figure, int firstOrder, int lastOrder,
                                  KeptWalk kept = KeptWalk::kYes);

// The same tracing, told to `observer` as it goes, for an encoder that
// writes the walk while it is drawn rather than from a copy of it; nothing
// is kept.
void TraceFigureForExport(const FigureCatalogue& catalogue, int figure, int firstOrder, int lastOrder,
                          TraceObserver& observer);

}  // namespace fractales
