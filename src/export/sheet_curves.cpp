#include "export/sheet_curves.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>

#include "base/rounding.h"
#include "program/drawing/turtle.h"

namespace fractales {
namespace {

std::string SvgNumber(double value) {
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%.9g", value);
  return text.data();
}

// A point of the walk in whole thousandths of a screen pixel: far finer
// than a print's dot at any box size, and whole numbers are shorter to
// write and to compress than the floats' own digits.
inline constexpr double kPointUnits = 1000;
void AppendPointUnits(std::string& out, float value) {
  const double units = static_cast<double>(value) * kPointUnits;
  // No walk goes that far (two million segments of at most 32767 pixels);
  // were one to, its units are written whole in a double's fixed form,
  // which neither PDF nor SVG minds.
  if (!(std::fabs(units) < 1e18)) {
    std::array<char, 400> text{};
    const auto result = std::to_chars(text.data(), text.data() + text.size(), units, std::chars_format::fixed, 0);
    out.append(text.data(), result.ptr);
    return;
  }
  char text[24];
  const auto result = std::to_chars(text, text + sizeof text, RoundHalfAway(units));
  out.append(text, result.ptr);
}

// The SVG sheet's curves are written here, not by cairo, which prints every
// coordinate through printf in points; here each point is the walk's own,
// in thousandths of the screen's pixels, and the polyline's transform places
// it in its box.
void AppendSvgPoint(std::string& points, const PointF& point, bool first) {
  if (!first) points += ' ';
  AppendPointUnits(points, point.x);
  points += ',';
  AppendPointUnits(points, point.y);
}

// A number of a PDF's content: fixed, never with an exponent (PDF has
// none), in the fewest digits that read back the same.
template <typename Number>
void AppendPdfNumber(std::string& out, Number value) {
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
  out.append(text, result.ptr);
}

// The PDF sheet's curves are written here, not by cairo, for the same
// reason as the SVG's: cairo prints every coordinate through printf and
// compresses at its own pace. Each order is one path of the walk's own
// points, placed in its box by its own `cm`, in a content stream of its own
// appended to the page's. Streams of one page share their graphics state, so
// each order sets all its stroke relies on, inside `q`/`Q`.
void AppendPdfPoint(std::string& path, const PointF& point, bool first) {
  AppendPointUnits(path, point.x);
  path += ' ';
  AppendPointUnits(path, point.y);
  path += first ? " m\n" : " l\n";
}

}  // namespace

CurvePlacement PlacementIn(const Bounds& bounds, double x, double y, double width, double height, double padding) {
  CurvePlacement placement;
  placement.scale = std::min((width - 2 * padding) / (bounds.right - bounds.left),
                             (height - 2 * padding) / (bounds.bottom - bounds.top));
  placement.originX = x + width / 2 - placement.scale * (bounds.left + bounds.right) / 2;
  placement.originY = y + height / 2 - placement.scale * (bounds.top + bounds.bottom) / 2;
  return placement;
}

void CurveWriter::OrderStarted(int order, const Turtle& turtle) {
  orders.push_back(order);
  texts.emplace_back();
  Write(PointF{turtle.x, turtle.y}, true);
}

void CurveWriter::SegmentDrawn(const Turtle& turtle) { Write(PointF{turtle.x, turtle.y}, false); }

void CurveWriter::Write(const PointF& point, bool first) {
  bounds.Add(point.x, point.y);
  if (format_ == SheetFormat::kSvg) {
    AppendSvgPoint(texts.back(), point, first);
  } else {
    AppendPdfPoint(texts.back(), point, first);
  }
}

void AppendSvgCurve(std::string& svg, const CurvePlacement& placement, double width, const std::string& points) {
  const std::string scale = SvgNumber(placement.scale / kPointUnits);
  svg += "<polyline fill=\"none\" stroke=\"#000\" stroke-linejoin=\"round\" stroke-width=\"" +
         SvgNumber(width * kPointUnits / placement.scale) + "\" transform=\"matrix(" + scale + " 0 0 " + scale + " " +
         SvgNumber(placement.originX) + " " + SvgNumber(placement.originY) + ")\" points=\"";
  svg += points;
  svg += "\"/>\n";
}

void AppendPdfCurve(std::string& content, const CurvePlacement& placement, double width, double pageHeight,
                    const std::string& path) {
  // cairo's page runs down from its top; the PDF's up from its bottom.
  content += "q ";
  AppendPdfNumber(content, placement.scale / kPointUnits);
  content += " 0 0 ";
  AppendPdfNumber(content, -placement.scale / kPointUnits);
  content += ' ';
  AppendPdfNumber(content, placement.originX);
  content += ' ';
  AppendPdfNumber(content, pageHeight - placement.originY);
  content += " cm ";
  AppendPdfNumber(content, width * kPointUnits / placement.scale);
  content += " w 1 j 0 J [] 0 d 0 G\n";
  content += path;
  content += "S Q\n";
}

}  // namespace fractales
