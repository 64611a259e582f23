/*
 * Holds the fields of one figure against what can be drawn and words each misfit as a line in the
 * caller's language. UndrawableValues hands one vector to four checks in turn, so the lines come
 * out grouped as model, polygon, orders and thumbnail, and an empty vector means none of them
 * objected. The figure is only read, and no check stops the next. HasSomethingToDraw answers a
 * coarser question on its own: a wrong turn code or a zero side length is warned of but does not
 * make it false.
 */
#include "lesson/catalogues/drawable_values.h"

#include <cmath>

#include "lesson/tracing/loaded_catalogue.h"
#include "program/drawing/drawing_state.h"

namespace fractales {
namespace {

// A gallery that draws more segments than this for one thumbnail keeps the
// class waiting: a key stops it, but the thumbnail is then left half drawn.
constexpr std::int64_t kMostThumbnailSegments = 100'000;

// "figure N, FIELD VALUE: what happens", its words the language's.
std::string Said(Language language, std::string_view key, std::initializer_list<Blank> blanks = {}) {
  return FilledIn(TextOf(language, key), blanks);
}
std::string Warning(Language language, int number, const std::string& field, const std::string& value,
                    const std::string& text) {
  // `text` has already had its own blanks filled by Said; here it becomes a blank of the outer
  // sentence.
  return Said(language, "check.figure",
              {{"figure", std::to_string(number)}, {"field", field}, {"value", value}, {"text", text}});
}

void CheckModel(int number, const Figure& figure, Language language, std::vector<std::string>& warnings) {
  if (figure.segmentCount < 2) {
    warnings.push_back(Warning(language, number, "segmentCount", std::to_string(figure.segmentCount),
                               Said(language, "check.model-too-short")));
  }
  // The count comes from the record and may be larger than the array, so the second bound keeps
  // the index inside turnCodes; a count of 0 or less reads nothing.
  for (int i = 0; i < figure.segmentCount && i < kTurnCodeSlots; ++i) {
    const int code = figure.turnCodes[static_cast<std::size_t>(i)];
    if (code < 0 || code > 3) {
      warnings.push_back(Warning(language, number, "turnCodes[" + std::to_string(i) + "]", std::to_string(code),
                                 Said(language, "check.turn-code")));
    }
  }
}

void CheckPolygon(int number, const Figure& figure, Language language, std::vector<std::string>& warnings) {
  // repeatLimit is one less than the number of sides, as ShapeOfDesign stores it: -1 means no
  // side, 0 means one, and a triangle's 2 passes.
  if (figure.repeatLimit < 0) {
    warnings.push_back(Warning(language, number, "repeatLimit", std::to_string(figure.repeatLimit),
                               Said(language, "check.no-sides")));
  } else if (figure.repeatLimit < 1) {
    warnings.push_back(Warning(language, number, "repeatLimit", std::to_string(figure.repeatLimit),
                               Said(language, "check.one-side")));
  }
}

void CheckOrders(int number, const Figure& figure, Language language, std::vector<std::string>& warnings) {
  if (figure.orderCount < 1) {
    warnings.push_back(Warning(language, number, "orderCount", std::to_string(figure.orderCount),
                               Said(language, "check.no-orders")));
  }
  if (figure.stepLimit < 0) {
    warnings.push_back(Warning(language, number, "stepLimit", std::to_string(figure.stepLimit),
                               Said(language, "check.no-show")));
  }
  // Orders count from 1, so slot 0 is not looked at, and the slot bound holds even when orderCount
  // is larger than the array.
  for (int order = 1; order <= figure.orderCount && order < kSideLengthSlots; ++order) {
    const float length = figure.sideLengths[static_cast<std::size_t>(order)];
    if (length == 0 || !std::isfinite(length)) {
      // A length that is infinite or not a number has no digits to show, so words take the place
      // of its value.
      warnings.push_back(Warning(language, number, "sideLengths[" + std::to_string(order) + "]",
                                 length == 0 ? std::string("0") : Said(language, "check.too-large"),
                                 Said(language, "check.no-length", {{"order", std::to_string(order)}})));
    }
  }
}

void CheckThumbnail(int number, const Figure& figure, Language language, std::vector<std::string>& warnings) {
  const int order = OrderOfDepth(figure.thumbDepth);
  if (order < 1 || order > figure.orderCount) {
    const std::string orders = figure.orderCount >= 1
                                   ? Said(language, "check.orders", {{"last", std::to_string(figure.orderCount)}})
                                   : Said(language, "check.no-order");
    warnings.push_back(Warning(language, number, "thumbDepth", std::to_string(figure.thumbDepth),
                               Said(language, "check.thumbnail-missing",
                                    {{"order", std::to_string(order)}, {"orders", orders}})));
    // The segments below are counted only for an order the figure has.
    return;
  }
  // CheckModel has already warned of so short a model.
  if (figure.segmentCount < 2) return;
  const std::int64_t segments = SegmentsPerDrawing(figure, order);
  if (segments > kMostThumbnailSegments) {
    warnings.push_back(Warning(language, number, "thumbDepth", std::to_string(figure.thumbDepth),
                               Said(language, "check.thumbnail-slow",
                                    {{"order", std::to_string(order)}, {"segments", std::to_string(segments)}})));
  }
}

}  // namespace

bool HasSomethingToDraw(const Figure& figure) {
  // A repeatLimit of 0 is one side, enough to draw, though CheckPolygon warns of it.
  return figure.segmentCount >= 2 && figure.segmentCount <= kTurnCodeSlots && figure.repeatLimit >= 0 &&
         figure.orderCount >= 1;
}

std::vector<std::string> UndrawableValues(int number, const Figure& figure, Language language) {
  std::vector<std::string> warnings;
  CheckModel(number, figure, language, warnings);
  CheckPolygon(number, figure, language, warnings);
  CheckOrders(number, figure, language, warnings);
  CheckThumbnail(number, figure, language, warnings);
  return warnings;
}

}  // namespace fractales
