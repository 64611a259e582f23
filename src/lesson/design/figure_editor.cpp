/*
 * Turns a design into what the page shows and saves: a full summary, or the catalogue file alone.
 * Both ways check the design first, have DesignedRecord work out the record, put it in a copy of
 * the built-in catalogue at the figure it replaces, and write that out with a note on how it was
 * made. A design that passes the check but cannot be drawn ends differently: SummariseDesign still
 * returns a summary, with the reason in `refusal`, while DesignedCatalogueFile fails.
 */
#include "lesson/design/figure_editor.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <cstdio>
#include <numbers>
#include <sstream>

#include "lesson/catalogues/catalogue_writer.h"
#include "lesson/catalogues/drawable_values.h"
#include "lesson/design/figure_link.h"
#include "lesson/numbers/figure_numbers.h"
#include "lesson/tracing/loaded_catalogue.h"
#include "lesson/tracing/unattended_program.h"
#include "program/drawing/full_size_trace.h"
#include "program/drawing/turtle.h"
#include "program/program_state.h"

namespace fractales {
namespace {

// A point of the base model's copy (BaseModelPoints).
using Point = ModelPoint;

// Twice the signed area of triangle oab: 0 when the three lie on one line, with opposite signs on
// either side of line oa. For (0,0), (1,0), (1,1) it is 1.
double Cross(Point o, Point a, Point b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Whether segments ab and cd meet, counting a touch; the cosines' rounding
// is far below the tolerance.
bool Meet(Point a, Point b, Point c, Point d) {
  constexpr double kTouch = 1e-9;
  // The base model's segments are one unit long, so each of these is a distance from the other
  // segment's line, and one tolerance fits them all.
  const double d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
  const auto on = [&](Point p, Point q, Point r) {  // r on pq, given collinear
    return std::min(p.x, q.x) - kTouch <= r.x && r.x <= std::max(p.x, q.x) + kTouch &&
           std::min(p.y, q.y) - kTouch <= r.y && r.y <= std::max(p.y, q.y) + kTouch;
  };
  if (((d1 > kTouch && d2 < -kTouch) || (d1 < -kTouch && d2 > kTouch)) &&
      ((d3 > kTouch && d4 < -kTouch) || (d3 < -kTouch && d4 > kTouch))) {
    return true;
  }
  // What is left is an end of one segment lying on the other. Segments that overlap along one line
  // are caught here too, since all four values are then near 0.
  return (std::abs(d1) <= kTouch && on(c, d, a)) || (std::abs(d2) <= kTouch && on(c, d, b)) ||
         (std::abs(d3) <= kTouch && on(a, b, c)) || (std::abs(d4) <= kTouch && on(a, b, d));
}

std::string Whole(int value) { return std::to_string(value); }

void DesignWarnings(const FigureDesign& design, const Figure& figure, double span,
                    std::vector<DesignWarning>& warnings) {
  long sum = 0;
  // Position 0 turns at the polygon's corner, not inside the side, so the sum starts at 1. Whole
  // turns count as none: 60 - 120 + 60 passes, and so does 360.
  for (int i = 1; i < figure.segmentCount; ++i) sum += TurnAngle(figure, figure.turnCodes[static_cast<std::size_t>(i)]);
  if (sum % 360 != 0) {
    warnings.push_back({"turns", {std::to_string(sum)},
                        "the turns after the first add up to " + std::to_string(sum) + ", not 0"});
  }
  // CheckDesign must have run first: it keeps sides between 3 and 12, so never 0. Seven sides
  // leave a remainder of 3: the corner is rounded to 51 degrees, and 7 times 51 is 357.
  if (360 % design.sides != 0) {
    warnings.push_back({"close", {Whole(design.sides), FourDigitText(360.0 / design.sides), Whole(figure.turnAngle0)},
                        "a polygon of " + Whole(design.sides) + " sides turns " + FourDigitText(360.0 / design.sides) +
                            " degrees at each corner; whole degrees (" + Whole(figure.turnAngle0) +
                            ") do not close it"});
  }
  if (ModelCrossesItself(figure)) warnings.push_back({"crosses", {}, "the base model crosses or touches itself"});
  // Each order's side is worked out by dividing by the span, so a span of 1 or less does not
  // shorten it.
  if (span <= 1.0 + 1e-9) {
    warnings.push_back({"span", {FourDigitText(span)},
                        "the base model's ends are " + FourDigitText(span) +
                            " segments apart, so its copies do not shrink: the figure grows order after order"});
  }
  for (const std::string& text : UndrawableValues(design.figure, figure)) warnings.push_back({"check", {}, text});
}

std::unique_ptr<Framebuffer> Preview(const FigureCatalogue& catalogue, int number) {
  const auto program = ProgramWithCatalogue(catalogue);
  const Figure& figure = catalogue.figures[static_cast<std::size_t>(number)];
  TraceFullSize(program->state, number, 1, std::min<int>(kPreviewOrders, figure.orderCount));
  return std::make_unique<Framebuffer>(program->screen.Pixels());
}

}  // namespace

std::string FourDigitText(double value) {
  std::ostringstream text;
  // These are significant digits, not decimals: 360 / 7 gives 51.43 and 3.0 gives 3, while 123456
  // becomes 1.235e+05.
  text.precision(4);
  text << value;
  return text.str();
}

bool ModelCrossesItself(const Figure& figure) {
  const std::vector<Point> points = BaseModelPoints(figure);
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    // Segment i + 1 shares a point with segment i and would count as a touch, so j starts two
    // further on. A model of three or more segments that ends where it starts is reported.
    for (std::size_t j = i + 2; j + 1 < points.size(); ++j) {
      if (Meet(points[i], points[i + 1], points[j], points[j + 1])) return true;
    }
  }
  return false;
}

std::string DesignNote(const FigureDesign& design, const Figure& figure) {
  std::string codes;
  for (const int code : design.codes) codes += (codes.empty() ? "" : ",") + std::to_string(code);
  // Four codes and a span of 3 give the text "log 4 / log 3 = 1.262" below.
  const double span = BaseModelSpan(figure);
  const std::string segments = std::to_string(design.codes.size());
  // A span of 1 or less gives no dimension: its orders do not shrink.
  const std::string dimension =
      span > 1.0 + 1e-9 ? "log " + segments + " / log " + FourDigitText(span) + " = " +
                              FourDigitText(std::log(static_cast<double>(design.codes.size())) / std::log(span))
                        : std::string("— (its orders do not shrink)");
  return "Made with the page's editor: " + std::to_string(design.sides) + " sides, turns " +
         std::to_string(design.angle1) + " (code 1) and " + std::to_string(design.angle3) + " (code 3), base model " +
         codes + ";\nspan " + FourDigitText(span) + ", similarity dimension " + dimension + ".\nThe link: ?" +
         std::string(kFigureLinkParameter) + "=" + FigureLinkValue(design);
}

Checked<std::string> DesignedCatalogueFile(const FigureDesign& design, std::string_view header) {
  // DesignedRecord checks the design again, but a failure there is given the link's wording;
  // checking first lets an invalid design keep its own refusal.
  TRY(CheckDesign(design));
  const Checked<Figure> record = DesignedRecord(design);
  if (!record) return Failed("the figure link holds a figure that cannot be drawn: " + record.message());
  FigureCatalogue catalogue = BuiltInCatalogue().catalogue;
  catalogue.figures[static_cast<std::size_t>(design.figure)] = *record;
  FigureNotes notes;
  notes[static_cast<std::size_t>(design.figure)] =
      DesignNote(design, catalogue.figures[static_cast<std::size_t>(design.figure)]);
  return CatalogueFileText(catalogue, notes, header);
}

Checked<DesignSummary> SummariseDesign(const FigureDesign& design, std::string_view header) {
  TRY(CheckDesign(design));
  DesignSummary summary;
  summary.design = design;
  summary.link = FigureLinkValue(design);
  const Checked<Figure> record = DesignedRecord(design);
  if (!record) {
    summary.figure = ShapeOfDesign(design);
    // The span depends on the turns and codes, not on side lengths, so the bare shape is enough;
    // file, preview and warnings stay empty.
    summary.span = BaseModelSpan(summary.figure);
    summary.refusal = DesignWarning{"undrawable", {FourDigitText(summary.span)}, record.message()};
    return summary;
  }
  FigureCatalogue catalogue = BuiltInCatalogue().catalogue;
  catalogue.figures[static_cast<std::size_t>(design.figure)] = *record;
  summary.figure = *record;
  FigureNotes notes;
  notes[static_cast<std::size_t>(design.figure)] = DesignNote(design, summary.figure);
  summary.file = CatalogueFileText(catalogue, notes, header);
  summary.span = BaseModelSpan(summary.figure);
  if (summary.span > 1.0 + 1e-9) {
    summary.dimension = std::log(static_cast<double>(design.codes.size())) / std::log(summary.span);
  }
  DesignWarnings(design, summary.figure, summary.span, summary.warnings);
  // Copies that cross or overlap each other where one copy alone does not:
  // named at the first order it happens, up to the thumbnail's or order 4.
  if (!ModelCrossesItself(summary.figure)) {
    // thumbDepth + 2 is the thumbnail's order: a depth of 1 is order 3, so order 4 is then the
    // last one checked.
    const int last = std::max(kCrossingCheckedOrders, summary.figure.thumbDepth + 2);
    if (const std::optional<int> order = FirstOverlappingOrder(catalogue, design.figure, last)) {
      summary.warnings.push_back({"overlaps", {Whole(*order)},
                                  "the base model's copies cross or overlap each other from order " + Whole(*order)});
    }
  }
  summary.preview = Preview(catalogue, design.figure);
  return summary;
}

}  // namespace fractales
