#pragma once
// The worksheet's curves, written by the worksheet itself rather than by
// cairo: every order traced once, its points in whole thousandths of a
// screen pixel as the tracer walks it (an SVG's polyline points or a PDF's
// path), the common bounds of all orders gathered on the way, and each curve
// placed in its box afterwards by a transform of its own.

#include <cmath>
#include <string>
#include <vector>

#include "export/worksheet.h"
#include "program/catalogue/figure_catalogue.h"
#include "program/drawing/trace_observer.h"
#include "services/screen_geometry.h"

namespace fractales {

struct Bounds {
  double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
  void Add(double x, double y) {
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
  }
};

// The bounds centred in a box of the page, as large as the box allows
// inside `padding`: a point's place is origin + scale · point.
CurvePlacement PlacementIn(const Bounds& bounds, double x, double y, double width, double height, double padding);

// Each order's points written as the tracer walks it, in units that need no
// placement, so that one walk gives both the common bounds and the text.
class CurveWriter final : public TraceObserver {
 public:
  explicit CurveWriter(SheetFormat format) : format_(format) {}
  void OrderStarted(int order, const Turtle& turtle) override;
  void SegmentDrawn(const Turtle& turtle) override;

  Bounds bounds;
  std::vector<int> orders;         // those the tracer drew
  std::vector<std::string> texts;  // an SVG's points or a PDF's path, an order each

 private:
  void Write(const PointF& point, bool first);
  SheetFormat format_;
};

// An order's curve placed in its box: an SVG polyline element, or a PDF
// content's path under its own `cm` (the page's height turns cairo's
// downward y into the PDF's upward one). The stroke is the sheet's curve:
// `width` points, round joins, butt caps, no dashes, black.
void AppendSvgCurve(std::string& svg, const CurvePlacement& placement, double width, const std::string& points);
void AppendPdfCurve(std::string& content, const CurvePlacement& placement, double width, double pageHeight,
                    const std::string& path);

}  // namespace fractales
