#include "lesson/design/figure_design.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <optional>
#include <sstream>
#include <string>

#include "base/rounding.h"
#include "lesson/design/figure_reach.h"
#include "lesson/tracing/drawing_bounds.h"
#include "lesson/tracing/loaded_catalogue.h"
#include "program/drawing/drawing_state.h"
#include "program/drawing/turtle.h"
#include "program/screens/gallery.h"

namespace fractales {
namespace {

// Where every order of a designed figure stands at full size: below the two
// text rows of the explanation screens, with a margin all round, and no
// wider than lets its thumbnail fit a gallery cell at 0.4 of the size.
constexpr float kFittedWidth = 480, kFittedHeight = 420;
constexpr float kCentreX = kScreenWidth / 2.0f;
constexpr float kCentreY = 254;

// The side a design is first traced with, to measure its shape.
constexpr float kMeasuringSide = 100;

// A span below this leaves the side lengths as they are: a model that ends
// (almost) where it starts has nothing to divide by.
constexpr double kLeastSpan = 1e-3;

// `value` to four significant digits, as the catalogue's decimal text holds
// it: the single nearest to that decimal. However small the value, its
// digits are kept (a record's decimals have no exponent, so as many places
// as they take).
float FourDigits(double value) {
  if (!(value > 0) || !std::isfinite(value)) return static_cast<float>(value);
  const int digits = std::clamp(3 - static_cast<int>(std::floor(std::log10(value))), 0, kMostDecimalPlaces);
  char text[160];
  std::snprintf(text, sizeof text, "%.*f", digits, value);
  return std::strtof(text, nullptr);
}

// A start point as the record holds it, rounded half to even; nothing when
// it lies beyond what 16 bits hold, where a clamped one would not centre.
std::optional<std::int16_t> Position(float value) {
  const double rounded = RoundHalfEven(static_cast<double>(value));
  if (!(rounded >= -32768.0 && rounded <= 32767.0)) return std::nullopt;
  return static_cast<std::int16_t>(rounded);
}

std::string Pixels(float value) {
  std::ostringstream text;
  text.precision(4);
  text << value;
  return text.str();
}

int OrdersThatFit(const Figure& figure) {
  int orders = 1;
  while (orders < kMostOrders && SegmentsPerDrawing(figure, orders + 1) <= kMostSegmentsOfLastOrder) ++orders;
  return orders;
}

// Every order that can be traced quickly, at full size from (0, 0).
Reach OrdersReach(ReachTracer& tracer, const Figure& figure, int number) {
  Reach reach;
  for (int order = 1; order <= figure.orderCount && SegmentsPerDrawing(figure, order) <= kMostSegmentsToFit; ++order) {
    reach = reach.Joined(tracer.Trace(figure, number, order, 1.0f, PointF{}));
  }
  return reach;
}

// The cell of figure `number` inside its grid lines, below its label and
// above the prompt of the last text row.
Reach ThumbnailArea(int number, bool belowLabel) {
  Reach area = GalleryCellInside(number);
  const int row = (number - 1) / kGalleryColumns;
  const float labelBottom = static_cast<float>((kLabelFirstRow + kLabelRowStep * row) * kCellHeight);
  const float promptTop = static_cast<float>((kTextRows - 1) * kCellHeight);
  area.bottom = std::min(area.bottom, promptTop - 1);
  if (belowLabel) area.top = labelBottom + 1;
  return area;
}

Checked<void> PlaceThumbnail(ReachTracer& tracer, Figure& figure, int number) {
  const int order = figure.orderCount >= 3 &&
                            figure.sideLengths[3] * kThumbnailScale >= kShortestThumbnailSegment
                        ? 3
                        : 2;
  figure.thumbDepth = static_cast<std::int16_t>(DepthOfOrder(order));
  const Reach reach = tracer.Trace(figure, number, order, kThumbnailScale, PointF{});
  Reach area = ThumbnailArea(number, true);
  if (reach.Height() > area.Height()) area = ThumbnailArea(number, false);
  const float x = (area.left + area.right) / 2 - (reach.left + reach.right) / 2;
  const float y = (area.top + area.bottom) / 2 - (reach.top + reach.bottom) / 2;
  const std::optional<std::int16_t> thumbX = Position(x), thumbY = Position(y);
  if (!thumbX || !thumbY) {
    return Failed("figure " + std::to_string(number) + ", thumbX,thumbY: the point that centres the thumbnail in its cell, " +
                  Pixels(x) + "," + Pixels(y) + ", is beyond the -32768 to 32767 a record holds");
  }
  figure.thumbX = *thumbX;
  figure.thumbY = *thumbY;
  return {};
}

}  // namespace

Checked<void> CheckCompletable(const Figure& figure) {
  if (figure.segmentCount < kFewestTurnCodes || figure.segmentCount > kTurnCodeSlots) {
    return Refused("segmentCount " + std::to_string(figure.segmentCount) + ": a base model has 2 to " +
                   std::to_string(kTurnCodeSlots) + " turn codes");
  }
  if (figure.repeatLimit < kFewestSides - 1 || figure.repeatLimit > kMostSides * 30) {
    return Refused("repeatLimit " + std::to_string(figure.repeatLimit) + ": a polygon has at least 3 sides");
  }
  const float side = figure.sideLengths[1];
  if (!(side > 0) || !std::isfinite(side)) return Refused("sideLengths[1]: order 1 needs a side longer than 0");
  return {};
}

int CornerTurn(int sides) {
  return static_cast<int>(RoundHalfEven(360.0 / static_cast<double>(std::max(sides, 1))));
}

Checked<void> CheckDesign(const FigureDesign& design) {
  if (design.figure < 1 || design.figure > kFigureCount) {
    return Refused("figure " + std::to_string(design.figure) + ": a design replaces one of the figures 1 to 6");
  }
  if (design.sides < kFewestSides || design.sides > kMostSides) {
    return Refused("sides " + std::to_string(design.sides) + ": a polygon of 3 to 12 sides");
  }
  for (const int angle : {design.angle1, design.angle3}) {
    if (angle < -kLargestTurn || angle > kLargestTurn) {
      return Refused("angle " + std::to_string(angle) + ": a turn of -360 to 360 degrees");
    }
  }
  const int count = static_cast<int>(design.codes.size());
  if (count < kFewestTurnCodes || count > kTurnCodeSlots) {
    return Refused(std::to_string(count) + " turn codes: a base model has 2 to " + std::to_string(kTurnCodeSlots));
  }
  for (const int code : design.codes) {
    if (code < 0 || code > 3) return Refused("turn code " + std::to_string(code) + ": the codes are 0, 1, 2 and 3");
  }
  return {};
}

Figure ShapeOfDesign(const FigureDesign& design) {
  Figure figure;
  figure.segmentCount = static_cast<std::int16_t>(design.codes.size());
  figure.turnAngle0 = static_cast<std::int16_t>(CornerTurn(design.sides));
  figure.turnAngle1 = static_cast<std::int16_t>(design.angle1);
  figure.turnAngle3 = static_cast<std::int16_t>(design.angle3);
  figure.repeatLimit = static_cast<std::int16_t>(design.sides - 1);
  figure.reservedField = -1;
  for (std::size_t i = 0; i < design.codes.size() && i < figure.turnCodes.size(); ++i) {
    figure.turnCodes[i] = static_cast<std::int16_t>(design.codes[i]);
  }
  return figure;
}

std::vector<ModelPoint> BaseModelPoints(const Figure& figure) {
  // Position 0 turns at the corner of the polygon, before the side begins.
  std::vector<ModelPoint> points{{0, 0}, {1, 0}};
  double heading = 0;
  for (int position = 1; position < figure.segmentCount && position < kTurnCodeSlots; ++position) {
    heading -= TurnAngle(figure, figure.turnCodes[static_cast<std::size_t>(position)]);
    const double radians = heading * std::numbers::pi / 180.0;
    points.push_back({points.back().x + std::cos(radians), points.back().y + std::sin(radians)});
  }
  return points;
}

double BaseModelSpan(const Figure& figure) {
  const ModelPoint end = BaseModelPoints(figure).back();
  return std::hypot(end.x, end.y);
}

namespace {

// Everything but the shape and order 1's side worked out, as far as it can
// be: the start point and the thumbnail's are left as they were when they
// would lie beyond a record's 16 bits, which the failure says.
Checked<Figure> Completed(const Figure& shape, int number) {
  TRY(CheckCompletable(shape));
  Figure figure = shape;
  figure.orderCount = static_cast<std::int16_t>(OrdersThatFit(figure));
  figure.stepLimit = static_cast<std::int16_t>(figure.orderCount - 2);
  const double span = BaseModelSpan(figure);
  const double first = figure.sideLengths[1];
  figure.sideLengths = {};
  figure.sideLengths[1] = static_cast<float>(first);
  for (int order = 2; order <= figure.orderCount; ++order) {
    const double length = span < kLeastSpan ? first : first / std::pow(span, order - 1);
    const float kept = FourDigits(length);
    if (!(kept > 0) || !std::isfinite(kept)) {
      std::ostringstream text;
      text.precision(4);
      text << length;
      return Failed("figure " + std::to_string(number) + ", sideLengths[" + std::to_string(order) + "]: order " +
                    std::to_string(order) + "'s side would be " + text.str() + " pixels, which no record can hold");
    }
    figure.sideLengths[static_cast<std::size_t>(order)] = kept;
  }
  // Bounded before any tracing: the turtle's points stay finite numbers.
  TRY(CheckDrawingBounds(figure, number, 1, figure.orderCount));
  ReachTracer tracer;
  const Reach reach = OrdersReach(tracer, figure, number);
  const float x = kCentreX - (reach.left + reach.right) / 2, y = kCentreY - (reach.top + reach.bottom) / 2;
  const std::optional<std::int16_t> startX = Position(x), startY = Position(y);
  if (!startX || !startY) {
    return Failed("figure " + std::to_string(number) + ", startX,startY: the start point that centres every order, " +
                  Pixels(x) + "," + Pixels(y) + ", is beyond the -32768 to 32767 a record holds");
  }
  figure.startX = *startX;
  figure.startY = *startY;
  TRY(CheckDrawingBounds(figure, number, 1, figure.orderCount));
  TRY(PlaceThumbnail(tracer, figure, number));
  return figure;
}

// The design's shape measured at kMeasuringSide, with no bound: the side it
// is then given is the one that fits.
Figure Measured(const Figure& shape) {
  Figure figure = shape;
  figure.orderCount = static_cast<std::int16_t>(OrdersThatFit(figure));
  const double span = BaseModelSpan(figure);
  for (int order = 2; order <= figure.orderCount; ++order) {
    const double length = span < kLeastSpan ? kMeasuringSide : kMeasuringSide / std::pow(span, order - 1);
    figure.sideLengths[static_cast<std::size_t>(order)] = FourDigits(length);
  }
  return figure;
}

}  // namespace

Checked<Figure> CompletedFigure(const Figure& shape, int number) { return Completed(shape, number); }

Checked<Figure> DesignedRecord(const FigureDesign& design) {
  TRY(CheckDesign(design));
  Figure shape = ShapeOfDesign(design);
  shape.sideLengths[1] = kMeasuringSide;
  ReachTracer tracer;
  const Reach reach = OrdersReach(tracer, Measured(shape), design.figure);
  const float fit = std::min(kFittedWidth / std::max(reach.Width(), 1e-3f), kFittedHeight / std::max(reach.Height(), 1e-3f));
  const float side = kMeasuringSide * fit;
  shape.sideLengths[1] = side >= 10 ? std::floor(side) : FourDigits(side);
  if (!(shape.sideLengths[1] > 0) || !std::isfinite(shape.sideLengths[1])) {
    return Failed("figure " + std::to_string(design.figure) + ", sideLengths[1]: its orders grow so much that order 1 would be " +
                  Pixels(side) + " pixels, too small to draw");
  }
  return Completed(shape, design.figure);
}

Figure DesignedFigure(const FigureDesign& design) {
  const Checked<Figure> record = DesignedRecord(design);
  return record ? *record : ShapeOfDesign(design);
}

FigureCatalogue DesignedCatalogue(const FigureDesign& design) {
  FigureCatalogue catalogue = BuiltInCatalogue().catalogue;
  catalogue.figures[static_cast<std::size_t>(design.figure)] = DesignedFigure(design);
  return catalogue;
}

}  // namespace fractales
