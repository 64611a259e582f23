/*
 * Puts a figure's numbers into the language's words: its laws, the notes on where drawn values
 * part from exact ones, and the questions with their worked answers. Sentences start as patterns
 * with named blanks, filled with plain text or, through FilledPhrase, with phrases that keep their
 * raised and lowered parts. The formulas for perimeter and area are built in one place and used by
 * both laws and answers, so the two agree. Notes are gathered for the whole figure first and then
 * filtered by the orders asked for. No state is kept between calls.
 */
#include "lesson/numbers/lesson_statements.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <sstream>

#include "base/text.h"
#include "lesson/numbers/lesson_words.h"
#include "lesson/numbers/shape_statements.h"
#include "lesson/tracing/loaded_catalogue.h"

namespace fractales {
namespace {

// Within this share two numbers worked out in real numbers are the same.
constexpr double kSameShare = 1e-6;
bool Same(double a, double b) { return std::abs(a - b) <= kSameShare * std::max(std::abs(a), std::abs(b)); }

// A span this close to 1 or below leaves copies no smaller than the whole.
constexpr double kShrinkingSpan = 1 + 1e-9;

const char* Words(Language language, std::string_view key) { return TextOf(language, key).data(); }

}  // namespace

// Reads the pattern once from left to right, collecting plain text until a blank begins. Braces
// around a name not in `blanks` stay as ordinary text, a blank may occur more than once, and
// values put in are not searched for blanks themselves.
Phrase FilledPhrase(std::string_view pattern, std::initializer_list<PhraseBlank> blanks) {
  Phrase phrase;
  std::string text;
  while (!pattern.empty()) {
    const PhraseBlank* blank = nullptr;
    for (const PhraseBlank& candidate : blanks) {
      // The braces are part of the comparison, so a blank named "area" does not match the start of
      // "{area_limit}".
      if (pattern.starts_with("{" + std::string(candidate.name) + "}")) blank = &candidate;
    }
    if (blank == nullptr) {
      // Taken byte by byte; letters of several bytes in UTF-8 stay whole because their bytes are
      // appended in order.
      text += pattern.front();
      pattern.remove_prefix(1);
      continue;
    }
    phrase.Add(std::move(text));
    // A string that was moved from holds an unspecified value, so it is emptied before it collects
    // the next stretch of text.
    text.clear();
    phrase.Add(blank->value);
    // The name and its two braces: "{text}" takes 4 + 2 = 6 characters off the pattern.
    pattern.remove_prefix(blank->name.size() + 2);
  }
  return phrase.Add(std::move(text));
}

namespace {

// A ratio as a fraction of small whole numbers, else to four figures.
std::string FractionOr(double value, const NumberStyle& style) {
  return FractionText(value).value_or(Significant(value, 4, style));
}

// In brackets where a power or product of it would read otherwise.
std::string Bracketed(const std::string& value, const NumberStyle& style) {
  // 4/3 becomes (4/3), so that an exponent set after it covers the whole fraction and not just the
  // 3. A plain whole number such as 3 stays bare.
  const bool plain = value.find('/') == std::string::npos && value.find(style.decimal) == std::string::npos &&
                     value.find('-') == std::string::npos;
  return plain ? value : "(" + value + ")";
}

// Spans are worked out in real numbers, so one meant to be 3 may arrive as 2.9999999999; it is
// rounded to be written as 3. The tolerance is the one Summary uses for the document, so both
// write a span alike.
std::string SpanText(const FigureNumbers& numbers, const NumberStyle& style) {
  if (std::abs(numbers.span - std::round(numbers.span)) < 1e-9) return Fixed(std::round(numbers.span), 0, style);
  return Significant(numbers.span, 4, style);
}

// A factor of 4/3 reads "4/3 (1.3333)", a whole one such as 2 reads "2", and one without a
// fraction is given by its four decimals alone.
std::string FactorText(const FigureNumbers& numbers, const NumberStyle& style) {
  const std::string value = Fixed(numbers.perimeterFactor, 4, style);
  if (!numbers.perimeterFactorFraction) return value;
  // A whole factor needs no decimals beside it.
  const std::string& fraction = *numbers.perimeterFactorFraction;
  return fraction.find('/') == std::string::npos ? fraction : fraction + " (" + value + ")";
}

// The length stays a float up to here. Widened to double, the float nearest 0.1 is about
// 0.1000000015, and digits that the drawing never had could enter the text.
std::string DrawnLength(float length, const NumberStyle& style) {
  std::string text = ShortestFloatText(length);
  const std::size_t point = text.find('.');
  if (point != std::string::npos) text.replace(point, 1, style.decimal);
  return text;
}

// The size of the difference without its direction: 110 and 90 against 100 both give 10, and the
// caller adds the word for larger or smaller. `exact` must not be 0.
std::string Percent(double drawn, double exact, const NumberStyle& style) {
  return Significant(std::abs(drawn / exact - 1) * 100, 2, style);
}

// Chooses one of three sentences for a drawn length that is not what the order before leads to
// expect: nothing was expected, the sign is reversed, or the size differs by some share.
std::string DepartureNote(const LengthDeparture& departure, const FigureNumbers& numbers, Language language) {
  const LessonWords& words = WordsOf(language);
  const NumberStyle style = NumberStyleOf(language);
  const double length = departure.length, expected = departure.expected;
  const std::string order = std::to_string(departure.order), given = DrawnLength(departure.length, style),
                    previous = DrawnLength(departure.previous, style), span = SpanText(numbers, style),
                    about = Significant(expected, 3, style);
  const auto filled = [&](const char* pattern, std::string share, std::string comparison) {
    return Filled(pattern, {{"order", order},
                            {"length", given},
                            {"previous", previous},
                            {"span", span},
                            {"expected", about},
                            {"share", std::move(share)},
                            {"comparison", std::move(comparison)}});
  };
  // Has to come first, since the share below divides by the expected length.
  if (expected == 0) return filled(words.lengthAfterNothing, "", "");
  // A length of 0 is exempt: it has no direction, yet beside a negative expected length the sign
  // test alone would call it turned.
  if ((length < 0) != (expected < 0) && length != 0) return filled(words.lengthTurned, "", "");
  // Sizes are compared, not signed values, so -12 where -10 was expected is 20 percent larger. A
  // length of 0 gives -100, told as 100 percent smaller.
  const double larger = (std::abs(length) / std::abs(expected) - 1) * 100;
  return filled(words.lengthDeparture, Significant(std::abs(larger), 2, style), larger > 0 ? words.larger : words.smaller);
}

// The reason that closes a note on a drawn value: either the length itself is far off, or it is
// merely rounded, in which case the exact length is quoted beside it.
std::string WhyDrawn(bool farLength, float length, double exactLength, Language language) {
  const LessonWords& words = WordsOf(language);
  const NumberStyle style = NumberStyleOf(language);
  return farLength ? Filled(words.farLength, {{"length", DrawnLength(length, style)}})
                   : Filled(words.roundedLengths,
                            {{"length", DrawnLength(length, style)}, {"exact", Significant(exactLength, 4, style)}});
}

std::string DrawnDepartureNote(const DrawnDeparture& departure, Language language) {
  const LessonWords& words = WordsOf(language);
  const NumberStyle style = NumberStyleOf(language);
  // The same decimals as in the table's cells, two for a perimeter and one for an area, so the
  // note quotes the figures the reader sees there.
  const int decimals = departure.area ? 1 : 2;
  return Filled(words.drawnDeparture,
                {{"order", std::to_string(departure.order)},
                 {"quantity", departure.area ? words.area : words.perimeter},
                 {"drawn", Fixed(departure.drawn, decimals, style)},
                 {"share", Percent(departure.drawn, departure.exact, style)},
                 {"comparison", departure.drawn > departure.exact ? words.larger : words.smaller},
                 {"exact", Fixed(departure.exact, decimals, style)},
                 {"reason", WhyDrawn(departure.farLength, departure.length, departure.exactLength, language)}});
}

// 1 for growing, -1 for shrinking, 0 for staying. Steps within the share of Same count as staying:
// from 100 to 100.00005 gives 0, from 100 to 101 gives 1.
int Direction(double from, double to) { return Same(from, to) ? 0 : to > from ? 1 : -1; }

// A drawn perimeter or area that moves another way than the exact one from
// the order before: it grows where the law has it shrink, falls where it
// grows, or changes where it stays.
// A note of one order, which may also name an earlier one (`from`).
struct OrderNote {
  int order = 0;
  // The earliest order the text names, equal to `order` where it names just one. FigureNotesOf
  // needs it to keep out notes that refer to a row not shown.
  int from = 0;
  std::string text;
};

std::vector<OrderNote> AgainstTheLaw(const FigureNumbers& numbers, Language language) {
  const NumberStyle style = NumberStyleOf(language);
  std::vector<OrderNote> notes;
  // Each order is compared with its neighbour before it, so the first gets no note and a figure
  // with fewer than two orders gives none.
  for (std::size_t i = 1; i < numbers.orders.size(); ++i) {
    const OrderNumbers& before = numbers.orders[i - 1];
    const OrderNumbers& order = numbers.orders[i];
    if (!before.exact || !order.exact) continue;
    // Perimeter and area are judged separately, so one order can yield two notes, the perimeter's
    // first.
    for (const bool area : {false, true}) {
      const double drawnBefore = area ? before.area : before.perimeter, drawn = area ? order.area : order.perimeter;
      const double exactBefore = area ? before.exact->area : before.exact->perimeter;
      const double exact = area ? order.exact->area : order.exact->perimeter;
      const int law = Direction(exactBefore, exact), drawnWay = Direction(drawnBefore, drawn);
      // A drawn value that is infinite or NaN has no direction to speak of and is passed over.
      if (drawnWay == law || !std::isfinite(drawn) || !std::isfinite(drawnBefore)) continue;
      const int decimals = area ? 1 : 2;
      // An order whose length is listed as a departure is explained by that length; otherwise the
      // reason given is rounding.
      const bool far = std::any_of(numbers.departures.begin(), numbers.departures.end(),
                                   [&](const LengthDeparture& d) { return d.order == order.order; });
      // Tells what the exact values do, while drawnMove tells what the drawing does. With exact
      // areas 110 then 120 and drawn ones 110 then 108, the note joins "grows" with "smaller
      // than".
      const char* way = law > 0 ? Words(language, "lesson.grows") : law < 0 ? Words(language, "lesson.shrinks")
                                                                           : Words(language, "lesson.stays");
      const char* drawnMove = drawnWay > 0   ? Words(language, "lesson.larger-than")
                              : drawnWay < 0 ? Words(language, "lesson.smaller-than")
                                             : Words(language, "lesson.equal-to");
      notes.push_back(OrderNote{
          order.order, before.order,
          Filled(Words(language, "lesson.against-law"),
                 {{"order", std::to_string(order.order)},
                  {"quantity", area ? Words(language, "lesson.area") : Words(language, "lesson.perimeter")},
                  {"drawn", Fixed(drawn, decimals, style)},
                  {"comparison", drawnMove},
                  {"before", std::to_string(before.order)},
                  {"previous", Fixed(drawnBefore, decimals, style)},
                  {"law", way},
                  {"reason", WhyDrawn(far, order.segmentLength, order.exact->segmentLength, language)}})});
    }
  }
  return notes;
}

// The notes are grouped by kind and not sorted by order: lengths first, then drawn values, then
// moves against the law. An order with several kinds of trouble appears several times.
std::vector<OrderNote> NotesByOrder(const FigureNumbers& numbers, Language language) {
  std::vector<OrderNote> notes;
  for (const LengthDeparture& departure : numbers.departures) {
    notes.push_back({departure.order, departure.order, DepartureNote(departure, numbers, language)});
  }
  for (const DrawnDeparture& departure : numbers.drawnDepartures) {
    notes.push_back({departure.order, departure.order, DrawnDepartureNote(departure, language)});
  }
  for (auto& note : AgainstTheLaw(numbers, language)) notes.push_back(std::move(note));
  return notes;
}

}  // namespace

// With a span of 1 or less, log S is zero or negative and log N / log S is no dimension. The
// comparison is written negated so that a NaN span fails it as well.
std::optional<double> DimensionValue(const FigureNumbers& numbers) {
  if (numbers.baseSegments < 1 || !(numbers.span > kShrinkingSpan) || !numbers.dimension ||
      !std::isfinite(*numbers.dimension)) {
    return std::nullopt;
  }
  return numbers.dimension;
}

// Four segments spanning 3 give "log 4 / log 3 = 1.2619", followed by the note in brackets if
// there is one. Where DimensionValue has nothing, the text is a dash or a sentence naming the
// span.
Phrase DimensionPhrase(const FigureNumbers& numbers, Language language) {
  const NumberStyle style = NumberStyleOf(language);
  if (const auto dimension = DimensionValue(numbers)) {
    const std::string note = DimensionNote(numbers, language);
    return Phrase("log " + std::to_string(numbers.baseSegments) + " / log " + SpanText(numbers, style) + " = " +
                  Fixed(*dimension, 4, style) + (note.empty() ? "" : " (" + note + ")"));
  }
  // The sentence without a dimension quotes the span, so a span that is not finite gets the dash
  // instead.
  if (numbers.baseSegments < 1 || !std::isfinite(numbers.span)) return Phrase("—");
  return Phrase(Filled(Words(language, "lesson.no-dimension"), {{"span", SpanText(numbers, style)}}));
}

Phrase PerimeterPhrase(const FigureNumbers& numbers, Language language) {
  if (!std::isfinite(numbers.perimeterFactor)) return Phrase(Words(language, "lesson.no-law"));
  return Phrase(Filled(Words(language, "lesson.perimeter-factor"), {{"factor", FactorText(numbers, NumberStyleOf(language))}}));
}

// The limit is told as a multiple of order 1's area, as a fraction where there is one, and as a
// value: for the Koch snowflake the multiple is 8/5.
Phrase AreaPhrase(const FigureNumbers& numbers, Language language) {
  if (!numbers.areaLimit) return Phrase(Words(language, "lesson.area-no-limit"));
  const AreaLimit& limit = *numbers.areaLimit;
  const NumberStyle style = NumberStyleOf(language);
  // A limit equal to order 1's own area is told as a constant area, with no limit to approach.
  if (Same(limit.ofOrder1, 1)) return Phrase(Words(language, "lesson.area-constant"));
  return Phrase(Filled(Words(language, "lesson.area-limit"),
                       {{"ratio", limit.fraction.value_or(Fixed(limit.ofOrder1, 4, style))},
                        {"limit", Fixed(limit.value, 1, style)}}));
}

// The exponent is n−1 because order 1 is the bare polygon: 3 sides with 4 segments give 3, 12, 48.
Phrase SegmentsTerm(const FigureNumbers& numbers) {
  return Phrase("N = " + std::to_string(numbers.sides) + "·" + std::to_string(numbers.baseSegments)).Sup("n−1");
}

// An empty phrase means there is no formula; TermsPhrase leaves it out together with its
// separator.
Phrase PerimeterTerm(const FigureNumbers& numbers, Language language) {
  if (!std::isfinite(numbers.perimeterFactor)) return {};
  const NumberStyle style = NumberStyleOf(language);
  const std::string factor = numbers.perimeterFactorFraction.value_or(Significant(numbers.perimeterFactor, 4, style));
  return Phrase("P = P").Sub("1").Add("·" + Bracketed(factor, style)).Sup("n−1");
}

Phrase AreaTerm(const FigureNumbers& numbers, Language language) {
  if (!numbers.areaLimit) return {};
  const AreaLimit& limit = *numbers.areaLimit;
  if (Same(limit.ofOrder1, 1)) return Phrase("A = A").Sub("1");
  // A = A₁·(L − (L − 1)·rⁿ⁻¹), L the limit in areas of order 1.
  const NumberStyle style = NumberStyleOf(language);
  // Its sign decides the one in the formula. For the Koch snowflake L = 8/5 and r = 4/9 give 8/5 −
  // 3/5·(4/9)ⁿ⁻¹, which is 1 at order 1 and 4/3 at order 2. With L = 1/2 the rest is negative and
  // the formula reads 1/2 + 1/2·rⁿ⁻¹.
  const double rest = limit.ofOrder1 - 1;
  // A coefficient of 1 is not written: L = 2 gives 2 − rⁿ⁻¹.
  const std::string coefficient = Same(std::abs(rest), 1) ? "" : FractionOr(std::abs(rest), style) + "·";
  return Phrase("A = A")
      .Sub("1")
      .Add("·(" + FractionOr(limit.ofOrder1, style) + (rest > 0 ? " − " : " + ") + coefficient +
           Bracketed(FractionOr(limit.ratio, style), style))
      .Sup("n−1")
      .Add(")");
}

Phrase TermsPhrase(const FigureNumbers& numbers, Language language) {
  Phrase terms = SegmentsTerm(numbers);
  for (const Phrase& term : {PerimeterTerm(numbers, language), AreaTerm(numbers, language)}) {
    // The formulas stand a little further apart than a sentence's clauses.
    if (!term.Empty()) terms.Add(std::string(WordsOf(language).clauseSeparator) + " ").Add(term);
  }
  return terms;
}

std::vector<std::string> FigureNotesOf(const FigureNumbers& numbers, Language language, int firstOrder,
                                       int lastOrder) {
  const auto shown = [&](int order) { return order >= firstOrder && order <= lastOrder; };
  std::vector<std::string> notes;
  for (OrderNote& note : NotesByOrder(numbers, language)) {
    // Both orders must be in range. On a sheet that starts at order 4, a note comparing order 4
    // with order 3 is dropped.
    if (shown(note.from) && shown(note.order)) notes.push_back(std::move(note.text));
  }
  // The closing note is about the first order left unmeasured, so it appears only when the range
  // extends that far.
  if (!numbers.firstUnmeasuredOrder || lastOrder < *numbers.firstUnmeasuredOrder) return notes;
  // Two causes, two sentences: one for stacking, and one that names the most segments that are
  // measured.
  if (numbers.unmeasuredForStacking) {
    notes.push_back(Filled(Words(language, "lesson.unmeasured-stacked"), {{"order", std::to_string(*numbers.firstUnmeasuredOrder)}}));
  } else {
    notes.push_back(Filled(WordsOf(language).unmeasured,
                           {{"order", std::to_string(*numbers.firstUnmeasuredOrder)},
                            {"segments", Whole(kMostSegmentsToMeasure, NumberStyleOf(language))}}));
  }
  return notes;
}

// Here the note's own order alone decides, so a comparison with the order before is included. The
// note on unmeasured orders belongs to FigureNotesOf and does not appear.
std::vector<std::string> OrderNotesOf(const FigureNumbers& numbers, int order, Language language) {
  std::vector<std::string> notes;
  for (OrderNote& note : NotesByOrder(numbers, language)) {
    if (note.order == order) notes.push_back(std::move(note.text));
  }
  return notes;
}

// The language's text lists the question ids, separated by white space, and so sets which
// questions there are and in what order.
std::vector<QuestionText> QuestionsOf(Language language) {
  std::vector<QuestionText> questions;
  std::istringstream ids{std::string(TextOf(language, "lesson.questions"))};
  for (std::string id; ids >> id;) {
    const std::string_view text = TextOf(language, "lesson.question." + id);
    // Skipped before numbering. As the number is taken from the questions already kept, a skipped
    // id leaves no gap.
    if (text.empty()) continue;
    questions.push_back({id, Filled(WordsOf(language).questionNumbered,
                                    {{"number", std::to_string(questions.size() + 1)}, {"question", std::string(text)}})});
  }
  return questions;
}

// The ids with an answer are "perimeter", "area", "segments" and "dimension". Another id gives an
// empty list, so a question added to the language's text stays without an answer until it has a
// branch here.
std::vector<Phrase> AnswerOf(const std::string& id, const FigureNumbers& numbers, Language language) {
  const NumberStyle style = NumberStyleOf(language);
  if (id == "perimeter") {
    if (!std::isfinite(numbers.perimeterFactor)) return {Phrase(Words(language, "lesson.no-law"))};
    const double factor = numbers.perimeterFactor;
    // Sameness is tested first, so a factor of 1.0000001 counts as unchanged and not as growth.
    const char* key = Same(factor, 1) ? "lesson.answer.perimeter-same"
                      : factor > 1    ? "lesson.answer.perimeter-grows"
                                      : "lesson.answer.perimeter-shrinks";
    return {FilledPhrase(Words(language, key),
                         {{"factor", Phrase(FactorText(numbers, style))}, {"formula", PerimeterTerm(numbers, language)}})};
  }
  if (id == "area") {
    if (!numbers.areaLimit) return {Phrase(Words(language, "lesson.answer.area-no-limit"))};
    const AreaLimit& limit = *numbers.areaLimit;
    if (Same(limit.ofOrder1, 1)) {
      return {Phrase(Filled(Words(language, "lesson.answer.area-constant"), {{"area", Fixed(limit.value, 1, style)}}))};
    }
    return {FilledPhrase(Words(language, "lesson.answer.area-limit"),
                         {{"ratio", Phrase(limit.fraction.value_or(Fixed(limit.ofOrder1, 4, style)))},
                          {"limit", Phrase(Fixed(limit.value, 1, style))},
                          {"formula", AreaTerm(numbers, language)}})};
  }
  if (id == "segments") {
    // N = sides·N^(order − 1), worked out in whole numbers while they fit.
    long double segments = numbers.sides;
    // One multiplication for each order after the first: asked for order 5, 3 sides and 4 segments
    // would give 3·4·4·4·4 = 768. Working in long double lets large counts grow without integer
    // overflow.
    for (int i = 1; i < kAskedOrder; ++i) segments *= numbers.baseSegments;
    const Phrase formula = Phrase("N").Sub(std::to_string(kAskedOrder))
                               .Add(" = " + std::to_string(numbers.sides) + "·" + std::to_string(numbers.baseSegments))
                               .Sup(std::to_string(kAskedOrder - 1));
    // 9e18 lies just below the largest 64-bit integer, about 9.22e18. Converting a larger value
    // would be undefined, so such counts are written with four significant figures instead.
    const std::string count = std::abs(segments) < 9e18L ? Whole(static_cast<std::int64_t>(segments), style)
                                                          : Significant(static_cast<double>(segments), 4, style);
    return {FilledPhrase(Words(language, "lesson.answer.segments"),
                         {{"formula", formula}, {"segments", Phrase(count)}, {"order", Phrase(std::to_string(kAskedOrder))}})};
  }
  if (id == "dimension") {
    // Splits the cases as DimensionPhrase does, but with the fuller sentence meant for an answer.
    // Past this block a value exists, so the formula has its logarithms and DimensionValue can be
    // dereferenced.
    if (!DimensionValue(numbers)) {
      if (numbers.baseSegments < 1 || !std::isfinite(numbers.span)) return {Phrase("—")};
      return {Phrase(Filled(Words(language, "lesson.answer.no-dimension"), {{"span", SpanText(numbers, style)}}))};
    }
    return {FilledPhrase(Words(language, "lesson.answer.dimension"),
                         {{"formula", DimensionPhrase(numbers, language)},
                          {"copies", Phrase(std::to_string(numbers.baseSegments))},
                          {"span", Phrase(SpanText(numbers, style))},
                          {"value", Phrase(Fixed(*DimensionValue(numbers), 4, style))}})};
  }
  return {};
}

}  // namespace fractales
