#include "lesson/numbers/shape_statements.h"

#include "lesson/numbers/lesson_words.h"
#include "lesson/numbers/number_format.h"

namespace fractales {
namespace {

const char* Words(Language language, std::string_view key) { return TextOf(language, key).data(); }

// "7/3 (2,3333)", as the perimeter's law gives the factor.
std::string FactorText(const FigureNumbers& figure, const NumberStyle& style) {
  const std::string value = Fixed(figure.perimeterFactor, 4, style);
  return figure.perimeterFactorFraction ? *figure.perimeterFactorFraction + " (" + value + ")" : value;
}

}  // namespace

std::vector<std::string> ShapeStatements(const FigureNumbers& figure, Language language, ShapeNumbers numbers) {
  const NumberStyle style = NumberStyleOf(language);
  std::vector<std::string> statements;
  if (figure.firstOverlapOrder) {
    statements.push_back(Filled(Words(language, "lesson.overlaps-from"), {{"order", std::to_string(*figure.firstOverlapOrder)}}));
    const OrderNumbers* last = figure.orders.empty() ? nullptr : &figure.orders.back();
    if (numbers == ShapeNumbers::kWith && last && last->exact && last->exact->overlaps) {
      statements.push_back(Filled(Words(language, "lesson.shoelace-counts"),
                                  {{"area", Fixed(last->exact->area, 1, style)},
                                   {"order", std::to_string(last->order)},
                                   {"shoelace", Fixed(last->exact->shoelaceArea, 1, style)}}));
    }
  } else if (figure.firstTouchOrder) {
    statements.push_back(Filled(Words(language, "lesson.touches-from"), {{"order", std::to_string(*figure.firstTouchOrder)}}));
  }
  if (numbers == ShapeNumbers::kWith && figure.visibleLengthFactor && figure.orders.size() >= 2) {
    const int last = figure.orders.back().order;
    statements.push_back(Filled(Words(language, "lesson.visible-length-factor"),
                                {{"factor", Fixed(*figure.visibleLengthFactor, 4, style)},
                                 {"from", std::to_string(last - 1)},
                                 {"to", std::to_string(last)},
                                 {"perimeter", FactorText(figure, style)}}));
  }
  return statements;
}

std::string DimensionNote(const FigureNumbers& figure, Language language) {
  return figure.dimension && figure.dimensionIsUpperBound ? Words(language, "lesson.dimension-upper-bound") : "";
}

}  // namespace fractales
