#include "lesson/catalogues/drawable_values.h"

#include <cmath>

#include "lesson/tracing/loaded_catalogue.h"
#include "program/drawing/drawing_state.h"

namespace fractales {
namespace {

// A gallery that draws more segments than this for one thumbnail keeps the
// class waiting: a key stops it, but the thumbnail is then left half drawn.
constexpr std::int64_t kMostThumbnailSegments = 100'000;

std::string Prefix(int number, const std::string& field, long value) {
  return "figure " + std::to_string(number) + ", " + field + " " + std::to_string(value) + ": ";
}

std::string OrdersOf(const Figure& figure) {
  return figure.orderCount >= 1 ? "orders 1 to " + std::to_string(figure.orderCount) : std::string("no orders");
}

void CheckModel(int number, const Figure& figure, std::vector<std::string>& warnings) {
  if (figure.segmentCount < 2) {
    warnings.push_back(Prefix(number, "segmentCount", figure.segmentCount) +
                       "a base model needs at least 2 segments; the tracer draws nothing of this figure");
  }
  for (int i = 0; i < figure.segmentCount && i < kTurnCodeSlots; ++i) {
    const int code = figure.turnCodes[static_cast<std::size_t>(i)];
    if (code < 0 || code > 3) {
      warnings.push_back(Prefix(number, "turnCodes[" + std::to_string(i) + "]", code) +
                         "the codes are 0, 1, 2 and 3; this one goes straight on, as 2 does");
    }
  }
}

void CheckPolygon(int number, const Figure& figure, std::vector<std::string>& warnings) {
  if (figure.repeatLimit < 0) {
    warnings.push_back(Prefix(number, "repeatLimit", figure.repeatLimit) +
                       "the polygon has no sides (repeatLimit + 1 of them), so nothing is drawn");
  } else if (figure.repeatLimit < 1) {
    warnings.push_back(Prefix(number, "repeatLimit", figure.repeatLimit) +
                       "the polygon has one side only (repeatLimit + 1), so it cannot close; a triangle has 2");
  }
}

void CheckOrders(int number, const Figure& figure, std::vector<std::string>& warnings) {
  if (figure.orderCount < 1) {
    warnings.push_back(Prefix(number, "orderCount", figure.orderCount) +
                       "the figure has no order to draw, and the order browser accepts none");
  }
  if (figure.stepLimit < 0) {
    warnings.push_back(Prefix(number, "stepLimit", figure.stepLimit) +
                       "the step-by-step show draws orders 1 to stepLimit + 1, so it draws none");
  }
  for (int order = 1; order <= figure.orderCount && order < kSideLengthSlots; ++order) {
    const float length = figure.sideLengths[static_cast<std::size_t>(order)];
    if (length == 0 || !std::isfinite(length)) {
      warnings.push_back("figure " + std::to_string(number) + ", sideLengths[" + std::to_string(order) + "] " +
                         (length == 0 ? std::string("0") : std::string("too large")) +
                         ": order " + std::to_string(order) + " has segments of no length, so it draws nothing");
    }
  }
}

void CheckThumbnail(int number, const Figure& figure, std::vector<std::string>& warnings) {
  const int order = OrderOfDepth(figure.thumbDepth);
  if (order < 1 || order > figure.orderCount) {
    warnings.push_back(Prefix(number, "thumbDepth", figure.thumbDepth) + "the gallery's thumbnail would be order " +
                       std::to_string(order) + " (thumbDepth + 2), but the figure has " + OrdersOf(figure) +
                       ", so its cell stays empty");
    return;
  }
  if (figure.segmentCount < 2) return;
  const std::int64_t segments = SegmentsPerDrawing(figure, order);
  if (segments > kMostThumbnailSegments) {
    warnings.push_back(Prefix(number, "thumbDepth", figure.thumbDepth) + "the gallery's thumbnail, order " +
                       std::to_string(order) + ", takes " + std::to_string(segments) +
                       " segments, too many to wait for: thumbnails show order 2 or 3");
  }
}

}  // namespace

bool HasSomethingToDraw(const Figure& figure) {
  return figure.segmentCount >= 2 && figure.segmentCount <= kTurnCodeSlots && figure.repeatLimit >= 0 &&
         figure.orderCount >= 1;
}

std::vector<std::string> UndrawableValues(int number, const Figure& figure) {
  std::vector<std::string> warnings;
  CheckModel(number, figure, warnings);
  CheckPolygon(number, figure, warnings);
  CheckOrders(number, figure, warnings);
  CheckThumbnail(number, figure, warnings);
  return warnings;
}

}  // namespace fractales
