/*
 * Finds a number written with a decimal comma by testing neighbouring side lengths against the
 * ratio the base model's span asks for. The items come from the file's text and their grouping
 * from the attempted load, so a load that stopped early can still be searched as far as its
 * figures were read. One search serves both the English line for the checks and the stop put on
 * the file in a chosen language.
 */
#include "lesson/catalogues/catalogue_slips.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "lesson/design/figure_design.h"
#include "lesson/catalogues/catalogue_layout.h"

namespace fractales {
namespace {

// Within this share of what the span asks, a length is the one it should be.
constexpr double kNear = 0.05;

bool IsDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Drops blanks anywhere in the text before reading it, so "1 2" is 12; text that holds no number
// gives 0.
double ValueOf(std::string_view text) {
  std::string number;
  for (const char c : text) {
    if (c != ' ') number += c;
  }
  return std::strtod(number.c_str(), nullptr);
}

// A wanted value of zero or less matches nothing. For 42.2 the accepted range is about 40.1 to
// 44.3.
bool Near(double value, double wanted) { return wanted > 0 && std::abs(value - wanted) <= kNear * wanted; }

// Items `a` and `b` written "42,2": whole numbers side by side on one line,
// nothing between them and the comma.
bool WrittenAsOneNumber(const CatalogueItem& a, const CatalogueItem& b) {
  // The digits test comes before back() because it also rules out empty text. A blank on either
  // side of the comma, as in "42, 2", marks two separate numbers.
  return a.line == b.line && IsDigits(Trimmed(a.text)) && IsDigits(b.text) && a.text.back() != ' ';
}

// Where the comma is and how to write the number, in `language`.
std::optional<CatalogueStop> DecimalCommaIn(const CatalogueFile& file, const AttemptedLoad& attempt, Language language) {
  const std::vector<CatalogueItem> items = CatalogueItems(file.Lines());
  for (const FigureItems& figure : ItemsOfFigures(attempt)) {
    const double span = BaseModelSpan(attempt.loaded.catalogue.figures[static_cast<std::size_t>(figure.figure)]);
    const std::size_t first = figure.first[static_cast<std::size_t>(FigurePart::kSideLengths)];
    const std::size_t count = figure.count[static_cast<std::size_t>(FigurePart::kSideLengths)];
    // The pair may end one item past the lengths: the last one's decimals
    // read as the next figure's first item.
    for (std::size_t b = first + 1; b <= first + count && b < items.size(); ++b) {
      const CatalogueItem& whole = items[b - 1];
      const CatalogueItem& decimals = items[b];
      if (!WrittenAsOneNumber(whole, decimals)) continue;
      const std::string joined = std::string(Trimmed(whole.text)) + "." + std::string(decimals.text);
      const double value = ValueOf(joined);
      const double wholeValue = ValueOf(whole.text);
      // The pair already makes sense as two lengths: with a span of 3, "27,9" is 27 followed by 27
      // / 3.
      if (Near(ValueOf(decimals.text), wholeValue / span)) continue;
      // With a span of 3, "42,2" after 126.6 fits, since 126.6 / 3 is 42.2. The first length has
      // no side before it, so it can only be judged by the item after the pair.
      const bool fitsBefore = b - 1 > first && Near(value, ValueOf(items[b - 2].text) / span);
      const bool fitsAfter = b + 1 < items.size() && Near(ValueOf(items[b + 1].text), value / span);
      if (!fitsBefore && !fitsAfter) continue;
      const std::string written = std::string(Trimmed(whole.text)) + "," + std::string(decimals.text);
      return CatalogueStop{std::string(TextOf(language, "catalogue.decimal-comma")),
                           FilledIn(TextOf(language, "catalogue.decimal-comma.place"),
                                    {{"file", file.Name()},
                                     {"line", std::to_string(whole.line)},
                                     {"item", std::to_string(whole.itemInLine)},
                                     {"written", written},
                                     {"joined", joined}})};
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> DecimalComma(const CatalogueFile& file, const AttemptedLoad& attempt) {
  if (std::optional<CatalogueStop> stop = DecimalCommaIn(file, attempt, Language::kEnglish)) return stop->Line();
  return std::nullopt;
}

void StopAtDecimalComma(CatalogueFile& file, Language language) {
  // An earlier stop is kept, and the file is not loaded again.
  if (file.Stop()) return;
  if (std::optional<CatalogueStop> stop = DecimalCommaIn(file, AttemptLoad(file), language)) {
    file.StopWith(std::move(*stop));
  }
}

std::optional<std::string> CatalogueSlip(const CatalogueFile& file, const AttemptedLoad& attempt) {
  // The comma goes first because it also upsets the count: three lengths written
  // "126.6,42,2,14.07" are four items, and a count mismatch would hide the cause.
  if (std::optional<std::string> comma = DecimalComma(file, attempt)) return comma;
  return CountMismatch(file, attempt);
}

}  // namespace fractales
