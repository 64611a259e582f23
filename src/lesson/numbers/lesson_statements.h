#pragma once
// What the lesson says of a figure, in words of the language's file and
// numbers written by its rules: its laws and general terms, the notes on its
// drawn values, and the questions with their worked answers. The pieces the
// lesson document (lesson_document.h) is made of.

#include <climits>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "lesson/numbers/figure_numbers.h"
#include "lesson/numbers/number_format.h"
#include "lesson/numbers/phrase.h"
#include "program/language.h"

namespace fractales {

// The similarity dimension, where the base model's copies shrink.
std::optional<double> DimensionValue(const FigureNumbers& numbers);

// "log 4 / log 3 = 1,2619"; "—" and why where there is none.
Phrase DimensionPhrase(const FigureNumbers& numbers, Language language);
// "multiplied by 4/3 (1,3333) at each order"
Phrase PerimeterPhrase(const FigureNumbers& numbers, Language language);
// "tends to 8/5 of order 1's: 100 043,3 px²", or that no limit is found.
Phrase AreaPhrase(const FigureNumbers& numbers, Language language);

// The general terms, typeset: N = 3·4ⁿ⁻¹, P = P₁·(4/3)ⁿ⁻¹, A = A₁·(8/5 − 3/5·(4/9)ⁿ⁻¹);
// empty where no law is known.
Phrase SegmentsTerm(const FigureNumbers& numbers);
Phrase PerimeterTerm(const FigureNumbers& numbers, Language language);
Phrase AreaTerm(const FigureNumbers& numbers, Language language);
// The three in one line, those known.
Phrase TermsPhrase(const FigureNumbers& numbers, Language language);

// The notes of the figure's drawn values and its catalogue for the orders
// `firstOrder` to `lastOrder` (those a table shows): side lengths away from
// the previous one / the span, drawn values away from the exact ones, drawn
// values that go against the law from the order before (a drawn area that
// falls where the exact one grows; both orders shown), and, where the orders
// asked for go on past those measured, that those are too large to measure.
// None names an order outside them.
std::vector<std::string> FigureNotesOf(const FigureNumbers& numbers, Language language, int firstOrder = 1,
                                       int lastOrder = INT_MAX);
// Those of one order only, for a row of CSV.
std::vector<std::string> OrderNotesOf(const FigureNumbers& numbers, int order, Language language);

// `pattern` with each {name} replaced by its phrase, their scripts kept.
struct PhraseBlank {
  std::string_view name;
  Phrase value;
};
Phrase FilledPhrase(std::string_view pattern, std::initializer_list<PhraseBlank> blanks);

struct QuestionText {
  std::string id;  // the answer it takes: perimeter, area, segments, dimension
  std::string text;
};
// The questions, as the language's file lists them (lesson.questions),
// numbered as it writes a number before a question.
std::vector<QuestionText> QuestionsOf(Language language);
// The worked answer of a question for the figure, in lines.
std::vector<Phrase> AnswerOf(const std::string& id, const FigureNumbers& numbers, Language language);

// The order whose segments question "segments" asks for.
inline constexpr int kAskedOrder = 10;

}  // namespace fractales
