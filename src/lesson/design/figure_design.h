#pragma once
// A figure of one's own, worked out from what shapes it: the polygon, the
// turns of the base model and its turn codes (the page's editor), or a
// record whose shape and order 1 side are written by hand (`fractales
// catalogue --complete`). Everything else a catalogue record holds follows
// from those: the side of every order (the one before divided by the base
// model's span), how many orders, the show's length, a start point that
// centres every order, and the thumbnail's order and start point inside its
// cell of the gallery. The program's own tracer measures where the orders
// reach.

#include <cstdint>
#include <string>
#include <vector>

#include "base/checked.h"
#include "program/catalogue/figure_catalogue.h"

namespace fractales {

inline constexpr int kFewestSides = 3;
inline constexpr int kMostSides = 12;
inline constexpr int kFewestTurnCodes = 2;
// A turn angle of the editor, in whole degrees either way.
inline constexpr int kLargestTurn = 360;
// The figure a design takes the place of unless told otherwise.
inline constexpr int kDesignedFigure = 6;

struct FigureDesign {
  int figure = kDesignedFigure;  // the figure of the six it replaces
  int sides = 3;                 // of the polygon of order 1
  int angle1 = 0;                // the turn of code 1, degrees
  int angle3 = 0;                // the turn of code 3; code 2 goes straight on
  std::vector<int> codes;        // the base model: the corner's code, then the model's
};

// Whether the design can be made into a record at all; the refusal names
// the value that cannot.
Checked<void> CheckDesign(const FigureDesign& design);

// The turn at each corner, 360 / sides, in the whole degrees a record holds:
// 7 and 11 sides cannot close exactly, which the check says.
int CornerTurn(int sides);

// The record's shape: segmentCount, the turns, repeatLimit and the codes.
Figure ShapeOfDesign(const FigureDesign& design);

// The distance between the ends of one copy of the base model of unit
// segments, turning as the tracer turns inside a side.
double BaseModelSpan(const Figure& figure);

// That copy point by point, from (0, 0) along +x, y growing downward as on
// the screen.
struct ModelPoint {
  double x = 0, y = 0;
};
std::vector<ModelPoint> BaseModelPoints(const Figure& figure);

// Whether a record's shape can be completed: a segmentCount of 2-21, a
// polygon, an order 1 side; refused (status 2) naming the field otherwise.
Checked<void> CheckCompletable(const Figure& figure);

// The record with everything but its shape and its order 1 side worked out,
// for figure `number` (its gallery cell). Refused when the shape cannot be
// traced (CheckCompletable), and failed, naming the figure and the field,
// when what comes of it could not be drawn: a side length no record holds,
// an order that reaches beyond what a drawing may (drawing_bounds.h), or a
// start point or thumbnail beyond a record's 16 bits.
Checked<Figure> CompletedFigure(const Figure& figure, int number);

// The designed record: order 1's side as large as lets every order fit the
// screen (and its thumbnail its cell), then completed; or why it cannot be
// drawn, for the editor and the link to say instead.
Checked<Figure> DesignedRecord(const FigureDesign& design);
// The same record, or the design's bare shape when it cannot be drawn.
Figure DesignedFigure(const FigureDesign& design);

// The most decimal places a side length is written with: a single's four
// significant digits down to the smallest normal single.
inline constexpr int kMostDecimalPlaces = 45;

// The built-in figures with the design in its place.
FigureCatalogue DesignedCatalogue(const FigureDesign& design);

// Orders with at most this many segments: a figure has as many orders as
// stay within it, up to the nine the order browser's one digit asks for.
inline constexpr std::int64_t kMostSegmentsOfLastOrder = 1'000'000;
inline constexpr int kMostOrders = 9;

// Orders up to this many segments are traced to find where a figure
// reaches; the higher orders of a figure whose sides shrink by the span
// keep within the outline of the lower ones, to a pixel.
inline constexpr std::int64_t kMostSegmentsToFit = 200'000;

// A thumbnail shows order 3 when its segments are at least this long in the
// gallery, order 2 otherwise, as the built-in figures choose.
inline constexpr float kShortestThumbnailSegment = 7.0f;

}  // namespace fractales
