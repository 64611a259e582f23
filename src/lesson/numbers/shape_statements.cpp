/*
 * Turns a figure's measured numbers into sentences: each statement is a text looked up by key, its
 * placeholders filled with numbers in the language's style. ShapeStatements first gathers the
 * orders in range that have exact numbers, then words overlap or touching, and last how the
 * visible length grows. DimensionNote stands apart and reads only the figure's dimension.
 */
#include "lesson/numbers/shape_statements.h"

#include <algorithm>

#include "lesson/numbers/lesson_words.h"
#include "lesson/numbers/number_format.h"

namespace fractales {
namespace {

// Only the pointer is kept, so the text must end in a zero byte and outlive its use.
const char* Words(Language language, std::string_view key) { return TextOf(language, key).data(); }

// "7/3 (2,3333)", as the perimeter's law gives the factor.
std::string FactorText(const FigureNumbers& figure, const NumberStyle& style) {
  // A figure without a fraction shows the four decimals alone.
  const std::string value = Fixed(figure.perimeterFactor, 4, style);
  return figure.perimeterFactorFraction ? *figure.perimeterFactorFraction + " (" + value + ")" : value;
}

}  // namespace

std::vector<std::string> ShapeStatements(const FigureNumbers& figure, Language language, ShapeNumbers numbers,
                                         int firstOrder, int lastOrder) {
  const NumberStyle style = NumberStyleOf(language);
  // Pointers into figure.orders, in its sequence: `last` is the highest order shown as long as
  // those ascend.
  std::vector<const OrderNumbers*> shown;
  for (const OrderNumbers& order : figure.orders) {
    if (order.order >= firstOrder && order.order <= lastOrder && order.exact) shown.push_back(&order);
  }
  const OrderNumbers* last = shown.empty() ? nullptr : shown.back();
  std::vector<std::string> statements;
  // Overlap takes precedence, so touching is mentioned only where no overlap order is set. The
  // order named here is the figure's own, whatever range was asked for.
  if (figure.firstOverlapOrder) {
    statements.push_back(Filled(Words(language, "lesson.overlaps-from"), {{"order", std::to_string(*figure.firstOverlapOrder)}}));
    // The last order shown may come before the first overlap, and its shoelace sum then needs no
    // explaining.
    if (numbers == ShapeNumbers::kWith && last && last->exact->overlaps) {
      statements.push_back(Filled(Words(language, "lesson.shoelace-counts"),
                                  {{"area", Fixed(last->exact->area, 1, style)},
                                   {"order", std::to_string(last->order)},
                                   {"shoelace", Fixed(last->exact->shoelaceArea, 1, style)}}));
    }
  } else if (figure.firstTouchOrder) {
    statements.push_back(Filled(Words(language, "lesson.touches-from"), {{"order", std::to_string(*figure.firstTouchOrder)}}));
  }
  // What is seen grows by less than the perimeter where segments are traced
  // twice: from the order before the last shown to the last, both shown.
  if (numbers == ShapeNumbers::kWith && shown.size() >= 2) {
    const OrderNumbers& before = *shown[shown.size() - 2];
    // One shown order with fewer distinct segments than segments is enough.
    const bool tracedTwice = std::any_of(shown.begin(), shown.end(), [](const OrderNumbers* order) {
      return order->exact->distinctSegments < order->segments;
    });
    // Orders without exact numbers were left out, so the last two shown may be, say, 3 and 5;
    // their ratio would span two steps and not compare with the perimeter's factor for one. The
    // length check keeps the division from zero.
    if (tracedTwice && before.order == last->order - 1 && before.exact->visibleLength > 0) {
      statements.push_back(Filled(Words(language, "lesson.visible-length-factor"),
                                  {{"factor", Fixed(last->exact->visibleLength / before.exact->visibleLength, 4, style)},
                                   {"from", std::to_string(before.order)},
                                   {"to", std::to_string(last->order)},
                                   {"perimeter", FactorText(figure, style)}}));
    }
  }
  return statements;
}

std::string DimensionNote(const FigureNumbers& figure, Language language) {
  // Needs both a dimension and its upper-bound flag; otherwise the result is an empty string.
  return figure.dimension && figure.dimensionIsUpperBound ? Words(language, "lesson.dimension-upper-bound") : "";
}

}  // namespace fractales
