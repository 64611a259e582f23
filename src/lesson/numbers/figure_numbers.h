#pragma once
// The numbers a lesson on the curves asks for, per figure and order: the
// segments drawn, the length of one, the perimeter, the area the closed curve
// encloses (over the very points the tracer computes), their growth from the
// order before, and the similarity dimension of the base model. Beside them
// the exact numbers of the ideal figure, which turns as the tracer turns with
// sides of order 1's length / span^(order - 1) in real numbers, the shape of
// its walk (simple, touching itself, overlapping itself), and the laws they
// follow: the perimeter's factor and the area's limit (their general terms,
// typeset, are lesson_statements.h's).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "lesson/measurement/box_count.h"
#include "program/catalogue/figure_catalogue.h"
#include "services/screen_geometry.h"

namespace fractales {

struct ExactNumbers {
  double segmentLength = 0;  // order 1's side / span^(order - 1)
  double perimeter = 0;      // the length traced: segments x segmentLength
  double area = 0;           // enclosed: where the ideal walk's winding number is not zero
  double shoelaceArea = 0;   // the shoelace sum: the winding number summed over the plane
  bool simple = true;        // no point visited twice
  bool overlaps = false;     // a segment traced twice, or a region enclosed twice or both ways round
  bool touches = false;      // a point visited twice, without overlapping
  std::int64_t distinctSegments = 0;
  double visibleLength = 0;  // the union of the segments: distinct segments x segmentLength on a lattice
};

struct OrderNumbers {
  int order = 0;
  std::int64_t segments = 0;
  float segmentLength = 0;  // the catalogue's side length, pixels at full size
  double perimeter = 0;     // segments x segmentLength
  double area = 0;          // square pixels enclosed by the turtle's walk (winding number not zero)
  double shoelaceArea = 0;  // the shoelace sum over the turtle's vertices: `area` unless the walk overlaps
  std::optional<double> perimeterRatio;  // to the order before; none for the first
  std::optional<double> areaRatio;
  std::optional<ExactNumbers> exact;  // none when the base model has no span
};

// Where the catalogue's side length of an order is not about the length of
// the order before divided by the span.
struct LengthDeparture {
  int order = 0;
  float length = 0;
  float previous = 0;   // the order before's
  double expected = 0;  // previous / span
};

// Where a drawn number departs from the exact one by more than
// kDrawnDepartureShare, and why: the catalogue's rounded side lengths, or a
// length away from the previous one / span.
struct DrawnDeparture {
  int order = 0;
  bool area = false;  // else the perimeter
  double drawn = 0;
  double exact = 0;
  float length = 0;         // the catalogue's side length of the order
  double exactLength = 0;
  bool farLength = false;   // the length is a LengthDeparture
};
inline constexpr double kDrawnDepartureShare = 0.005;

// The area's limit as the orders grow, where the added areas form a
// geometric series of ratio below 1 (or add nothing).
struct AreaLimit {
  double value = 0;
  double ofOrder1 = 0;                   // value / the area of order 1
  std::optional<std::string> fraction;   // of order 1, "8/5", "1"
  double ratio = 0;                      // of the added areas, N / span^2
};

struct FigureNumbers {
  int figure = 0;
  bool builtIn = false;  // the record is a built-in figure's, unchanged
  int sides = 0;         // of the polygon of order 1
  int baseSegments = 0;  // N
  double span = 0;       // S: end to end of the base model, in segments
  std::optional<double> dimension;  // log N / log S (not a number for N < 1); none when S <= 1, which shrinks nothing
  bool dimensionIsUpperBound = false;  // the copies overlap: they cover less than N copies would
  std::string dimensionFormula;  // "log 4 / log 3"
  // The first order whose ideal walk overlaps itself, and the first that
  // touches itself at a point without overlapping (of those measured).
  std::optional<int> firstOverlapOrder, firstTouchOrder;
  std::vector<OrderNumbers> orders;  // 1 to orderCount, or to the last that could be measured
  // More than kMostSegmentsToMeasure segments, or (unmeasuredForStacking) a
  // walk that traces its segments over one another more than kMostStacking
  // allows.
  std::optional<int> firstUnmeasuredOrder;
  bool unmeasuredForStacking = false;
  std::vector<LengthDeparture> departures;

  double perimeterFactor = 0;                        // N / span; not a number with no span
  std::optional<std::string> perimeterFactorFraction;  // "4/3", where the span is whole
  // Where segments are traced twice, the visible length grows by less than
  // the perimeter: its factor from the order before to the last measured.
  std::optional<double> visibleLengthFactor;
  // Only where proven: the enclosed areas added order by order form a
  // geometric series of ratio N / S^2 (never for a walk that overlaps itself).
  std::optional<AreaLimit> areaLimit;
  std::vector<DrawnDeparture> drawnDepartures;
};

// `value` as a fraction of small whole numbers ("8/5", "-3", "1"), if it is one.
std::optional<std::string> FractionText(double value);

FigureNumbers NumbersOfFigure(const FigureCatalogue& catalogue, int figure);
// The same, keeping the exact walk of `recordedOrder` in `walk` as
// IdealWalkOf traces it, for its measurement without tracing it again; left
// empty where that order is not traced (or has no exact side length).
// Without `drawnAreas`, for what shows none of the drawn values (the blank
// sheet), the drawn walks' enclosed areas are not worked out: each order's
// `area` (and its ratio) is then its shoelace sum, and the drawn departures
// are of those sums; the orders measured are the same.
FigureNumbers NumbersOfFigure(const FigureCatalogue& catalogue, int figure, int recordedOrder,
                              std::vector<WalkPoint>& walk, bool drawnAreas = true);

// Whether the record is built-in figure `number`'s, unchanged.
bool IsBuiltIn(const Figure& figure, int number);

// The first order from 1 to `lastOrder` (and no further than the figure's
// orderCount, nor than kMostSegmentsToMeasure segments) whose walk overlaps
// itself, for the editor's warning about a design whose copies cross.
std::optional<int> FirstOverlappingOrder(const FigureCatalogue& catalogue, int figure, int lastOrder);

// The departure of a side length from previous / span beyond which it is
// named: the catalogue rounds its lengths to two or three digits.
inline constexpr double kLengthDepartureShare = 0.05;

}  // namespace fractales
