#include "lesson/numbers/shape_statements.h"

#include <cstdio>

#include "lesson/numbers/lesson_words.h"
#include "lesson/numbers/numbers_table.h"

namespace fractales {
namespace {

std::string Printed(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

std::vector<std::string> ShapeStatements(const FigureNumbers& figure, Language language) {
  const LessonWords& words = WordsOf(language);
  std::vector<std::string> statements;
  if (figure.firstOverlapOrder) {
    statements.push_back(Filled(words.overlapsFrom, {std::to_string(*figure.firstOverlapOrder)}));
    const OrderNumbers& last = figure.orders.back();
    if (last.exact && last.exact->overlaps) {
      statements.push_back(Filled(words.shoelaceCounts,
                                  {Localised(Printed("%.1f", last.exact->area), language), std::to_string(last.order),
                                   Localised(Printed("%.1f", last.exact->shoelaceArea), language)}));
    }
  } else if (figure.firstTouchOrder) {
    statements.push_back(Filled(words.touchesFrom, {std::to_string(*figure.firstTouchOrder)}));
  }
  if (figure.visibleLengthFactor && figure.orders.size() >= 2) {
    const int last = figure.orders.back().order;
    statements.push_back(Filled(words.visibleLengthFactor,
                                {Localised(Printed("%.4f", *figure.visibleLengthFactor), language),
                                 std::to_string(last - 1), std::to_string(last),
                                 Localised(PerimeterFactorText(figure), language)}));
  }
  return statements;
}

std::string DimensionNote(const FigureNumbers& figure, Language language) {
  const LessonWords& words = WordsOf(language);
  // A model that ends where it starts spans 0, up to the cosines' rounding.
  constexpr double kNoSpan = 1e-9;
  const double span = figure.span < kNoSpan ? 0 : figure.span;
  if (!figure.dimension) return Filled(words.noDimension, {Localised(Printed("%.4g", span), language)});
  return figure.dimensionIsUpperBound ? words.dimensionUpperBound : "";
}

std::string DimensionStatement(const FigureNumbers& figure, Language language) {
  const std::string note = DimensionNote(figure, language);
  if (!figure.dimension) return DimensionText(figure.dimension) + " (" + note + ")";
  const std::string value = figure.dimensionFormula + " = " + Localised(DimensionText(figure.dimension), language);
  return note.empty() ? value : value + " (" + note + ")";
}

}  // namespace fractales
