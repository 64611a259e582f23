// The lesson document of each built-in figure read as a teacher would: the
// answer key's numbers against closed forms worked out here (sides·Nⁿ⁻¹
// segments, log N / log S, the areas' geometric series), the blank sheet
// holding only what students work out, numbers written by each language's
// rules, and formulas typeset with no caret anywhere.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <optional>
#include <regex>

#include "lesson/numbers/lesson_document.h"
#include "lesson/numbers/lesson_statements.h"
#include "lesson/numbers/number_format.h"
#include "lesson/numbers/phrase.h"
#include "lesson/tracing/loaded_catalogue.h"

namespace fractales {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

std::string Printed(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// A number as a Spanish or English reader expects it: a decimal comma or
// point, and the whole part grouped in threes by blanks from five digits on.
std::string AsRead(std::string number, bool spanish) {
  if (spanish) {
    for (char& c : number) c = c == '.' ? ',' : c;
  }
  const std::size_t end = std::min(number.find_first_of(".,"), number.size());
  if (end >= 5) {
    for (std::size_t at = end; at > 3; at -= 3) number.insert(at - 3, " ");
  }
  return number;
}

std::string AllText(const std::vector<Phrase>& lines) {
  std::string text;
  for (const Phrase& line : lines) text += PlainText(line) + "\n";
  return text;
}

const FigureCatalogue& Catalogue() {
  static const FigureCatalogue catalogue = BuiltInCatalogue().catalogue;
  return catalogue;
}

LessonDocument DocumentOf(int figure, Language language, DocumentChoice choice = DocumentChoice::kAnswerKey) {
  DocumentRequest request;
  request.figure = figure;
  request.language = language;
  request.choice = choice;
  return LessonDocumentOf(Catalogue(), request);
}

const DocumentQuestion& Question(const LessonDocument& document, std::size_t index) {
  return document.questions.at(index);
}

// Each figure's structure: its polygon's sides, N segments in the base
// model spanning S, the area of order 1 in squares of its side, and the
// area's limit in areas of order 1 (the added areas form a geometric series
// of ratio N / S²), where one is known.
struct FigureCase {
  int figure;
  int sides, segments, span;
  double areaInSides;  // area of order 1 / side²
  std::optional<double> limit;
};
const FigureCase kFigures[] = {
    {1, 4, 12, 6, 1, 0.5},
    {2, 3, 4, 3, std::sqrt(3.0) / 4, 8.0 / 5},
    {3, 4, 5, 3, 1, 2},
    {5, 4, 8, 4, 1, 1},
    {6, 3, 4, 3, std::sqrt(3.0) / 4, 2.0 / 5},
};

TEST(LessonDocument, TheAnswerKeyAnswersEveryQuestionAsTheClosedFormsHaveIt) {
  for (const Language language : {Language::kSpanish, Language::kEnglish}) {
    const bool spanish = language == Language::kSpanish;
    for (const FigureCase& c : kFigures) {
      SCOPED_TRACE(std::string(CodeOf(language)) + " figure " + std::to_string(c.figure));
      const LessonDocument document = DocumentOf(c.figure, language);
      ASSERT_EQ(document.questions.size(), 4u);
      for (const DocumentQuestion& question : document.questions) EXPECT_FALSE(question.answer.empty()) << question.text;
      // The perimeter: multiplied by N / S, in lowest terms.
      const int common = std::gcd(c.segments, c.span);
      const std::string factor = c.span / common == 1 ? std::to_string(c.segments / common)
                                                      : std::to_string(c.segments / common) + "/" + std::to_string(c.span / common);
      EXPECT_THAT(AllText(Question(document, 0).answer), HasSubstr(factor));
      // The area: its limit, or the one area of every order.
      const double side = Catalogue().figures[static_cast<std::size_t>(c.figure)].sideLengths[1];
      const double first = c.areaInSides * side * side;
      const std::string area = AllText(Question(document, 1).answer);
      EXPECT_THAT(area, HasSubstr(AsRead(Printed("%.1f", *c.limit * first), spanish)));
      // Segments at order 10: sides · N⁹, worked out whole.
      long long segments = c.sides;
      for (int i = 1; i < 10; ++i) segments *= c.segments;
      const std::string counted = AllText(Question(document, 2).answer);
      EXPECT_THAT(counted, HasSubstr(AsRead(std::to_string(segments), spanish)));
      // The dimension, with its reason: N copies at scale 1/S.
      const std::string dimension = AllText(Question(document, 3).answer);
      EXPECT_THAT(dimension, HasSubstr(AsRead(Printed("%.4f", std::log(c.segments) / std::log(c.span)), spanish)));
      EXPECT_THAT(dimension, HasSubstr("1/" + std::to_string(c.span)));
      EXPECT_THAT(dimension, HasSubstr(std::to_string(c.segments)));
    }
  }
}

TEST(LessonDocument, SegmentsAtOrderTenAreGroupedAsTheClassReadsThem) {
  struct Case {
    int figure;
    const char* segments;
  };
  for (const Case& c : {Case{2, "786 432"}, Case{4, "242 121 642"}}) {
    for (const Language language : {Language::kSpanish, Language::kEnglish}) {
      const std::string answer = AllText(Question(DocumentOf(c.figure, language), 2).answer);
      EXPECT_THAT(answer, HasSubstr(c.segments));
      EXPECT_THAT(answer, HasSubstr("N₁₀"));
    }
  }
}

// The blank sheet: the exact columns only, order 1's row filled in and the
// rest left for the class, no answers, no notes, no chart; the laws are
// places to write in.
TEST(LessonDocument, TheBlankSheetHoldsOnlyWhatStudentsWorkOut) {
  for (const DocumentChoice choice : {DocumentChoice::kBlank, DocumentChoice::kBlankWithLengths}) {
    const LessonDocument blank = DocumentOf(2, Language::kSpanish, choice);
    const LessonDocument key = DocumentOf(2, Language::kSpanish);
    EXPECT_FALSE(blank.answerKey);
    for (const DocumentColumn& column : blank.columns) EXPECT_FALSE(column.drawn) << column.key;
    EXPECT_LT(blank.columns.size(), key.columns.size());
    EXPECT_TRUE(std::any_of(key.columns.begin(), key.columns.end(), [](const DocumentColumn& c) { return c.drawn; }));
    ASSERT_EQ(blank.rows.size(), key.rows.size());
    for (const DocumentRow& row : blank.rows) {
      for (std::size_t i = 1; i < row.cells.size(); ++i) {
        const bool length = blank.columns[i].key == "exact_segment_length";
        const bool shown = row.order == 1 || (length && choice == DocumentChoice::kBlankWithLengths);
        EXPECT_EQ(row.cells[i].empty(), !shown) << "order " << row.order << " " << blank.columns[i].key;
      }
    }
    // Order 1's row: 3 segments of 380, a triangle's area √3/4 · 380².
    EXPECT_EQ(blank.rows[0].cells[1], "3");
    EXPECT_EQ(blank.rows[0].cells[2], "380,0000");
    EXPECT_EQ(blank.rows[0].cells[4], AsRead(Printed("%.1f", std::sqrt(3.0) / 4 * 380 * 380), true));
    EXPECT_TRUE(blank.notes.empty());
    EXPECT_FALSE(blank.chart.has_value());
    for (const DocumentQuestion& question : blank.questions) EXPECT_TRUE(question.answer.empty()) << question.text;
    for (const DocumentLaw& law : blank.laws) {
      EXPECT_THAT(PlainText(law.text), Not(HasSubstr("4/3"))) << law.key;
      EXPECT_THAT(PlainText(law.text), Not(HasSubstr("1,2619"))) << law.key;
    }
  }
}

// The key's measured dimension, of the highest order the table shows, just
// after the similarity dimension: within 1% of log N / log S where the
// copies neither overlap nor touch, below it for figure 4, whose copies
// overlap, and too few orders to measure at order 2, the value said once;
// none on the blank sheet.
// The worksheet's blank sheets leave the drawn areas out of their numbers;
// they must say all that the same sheets made from the full numbers say.
TEST(LessonDocument, TheBlankSheetsSayTheSameWithoutTheDrawnAreas) {
  for (int figure = 1; figure <= 6; ++figure) {
    const FigureNumbers full = NumbersOfFigure(Catalogue(), figure);
    for (const DocumentChoice choice : {DocumentChoice::kBlank, DocumentChoice::kBlankWithLengths}) {
      for (const auto& [first, last] : {std::pair{1, 0}, {2, 4}}) {
        SCOPED_TRACE("figure " + std::to_string(figure) + " orders " + std::to_string(first) + "-" +
                     std::to_string(last));
        DocumentRequest request;
        request.figure = figure;
        request.firstOrder = first;
        request.lastOrder = last;
        request.language = Language::kEnglish;
        request.choice = choice;
        EXPECT_EQ(LessonDocumentJson(LessonDocumentOf(Catalogue(), request)),
                  LessonDocumentJson(LessonDocumentOf(full, &Catalogue().figures[static_cast<std::size_t>(figure)],
                                                      request)));
      }
    }
  }
}

TEST(LessonDocument, TheKeyMeasuresTheDimensionOfItsLastOrder) {
  struct Case {
    int figure, lastOrder;
    double least, most;  // where the measured value may lie
    std::string note;    // what its note says, if it has one
  };
  const double koch = std::log(4.0) / std::log(3.0), minkowski = std::log(8.0) / std::log(4.0);
  const Case cases[] = {
      {2, 6, koch * 0.99, koch * 1.01, ""},
      {5, 5, minkowski * 0.99, minkowski * 1.01, ""},
      {4, 6, 1.40, 1.62, "below log 7 / log 3 = 1.77, because the copies overlap"},
      {6, 6, koch * 1.05, 1.5, "far from log 4 / log 3 = 1.26: the curve touches itself at points"},
      {2, 2, 0, 0, "too few orders to measure"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("figure " + std::to_string(c.figure) + " to order " + std::to_string(c.lastOrder));
    DocumentRequest request;
    request.figure = c.figure;
    request.lastOrder = c.lastOrder;
    request.language = Language::kEnglish;
    const LessonDocument key = LessonDocumentOf(Catalogue(), request);
    const auto measured = std::find_if(key.laws.begin(), key.laws.end(), [](const DocumentLaw& law) { return law.key == "measured"; });
    ASSERT_NE(measured, key.laws.end());
    ASSERT_NE(measured, key.laws.begin());
    EXPECT_EQ((measured - 1)->key, "dimension");
    EXPECT_EQ(measured->label, "Measured dimension");
    const std::string text = PlainText(measured->text);
    if (c.most > 0) {
      EXPECT_THAT(text, HasSubstr("counting boxes over order " + std::to_string(c.lastOrder)));
      const double value = std::stod(text);
      EXPECT_GE(value, c.least) << text;
      EXPECT_LE(value, c.most) << text;
    }
    // The value is given once, at the start: its note does not repeat it.
    EXPECT_THAT(text, Not(HasSubstr("measured"))) << text;
    if (c.note.empty()) {
      EXPECT_THAT(text, Not(HasSubstr(";")));
    } else {
      EXPECT_THAT(text, HasSubstr(c.note));
    }
    request.choice = DocumentChoice::kBlank;
    const LessonDocument blank = LessonDocumentOf(Catalogue(), request);
    for (const DocumentLaw& law : blank.laws) EXPECT_NE(law.key, "measured");
  }
}

// The key's log-log chart is of the boxes its measured law counts: a point
// per box side, the sides order 1's over powers of the span down to the
// last order's segment, so log(1/s) steps by log S; its fitted slope the
// measured dimension, beside the similarity dimension. None on the blank sheet.
TEST(LessonDocument, TheKeysLogLogChartIsOfTheMeasuredBoxes) {
  struct Case {
    int figure, lastOrder;
    double side, span, copies;
    double least, most;  // where the fitted slope may lie
  };
  const double koch = std::log(4.0) / std::log(3.0);
  const Case cases[] = {
      {2, 6, 380, 3, 4, koch * 0.99, koch * 1.01},
      {4, 5, 100, 3, 7, 1.40, 1.62},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("figure " + std::to_string(c.figure));
    DocumentRequest request;
    request.figure = c.figure;
    request.lastOrder = c.lastOrder;
    request.language = Language::kEnglish;
    const LessonDocument key = LessonDocumentOf(Catalogue(), request);
    ASSERT_TRUE(key.dimensionChart.has_value());
    const DimensionChart& chart = *key.dimensionChart;
    ASSERT_GE(chart.points.size(), 3u);
    for (std::size_t i = 1; i < chart.points.size(); ++i) {
      EXPECT_NEAR(chart.points[i].x - chart.points[i - 1].x, std::log(c.span), 1e-9) << i;
      EXPECT_GT(chart.points[i].y, chart.points[i - 1].y) << "more boxes at a smaller side";
    }
    const double segment = c.side / std::pow(c.span, c.lastOrder - 1);
    EXPECT_NEAR(chart.points.back().x, std::log(1 / segment), 1e-9);
    ASSERT_TRUE(chart.fit.has_value());
    EXPECT_GE(chart.fit->slope, c.least);
    EXPECT_LE(chart.fit->slope, c.most);
    ASSERT_TRUE(chart.similarity.has_value());
    EXPECT_NEAR(*chart.similarity, std::log(c.copies) / std::log(c.span), 1e-9);
    EXPECT_EQ(chart.fitLabel, "fitted slope " + Printed("%.2f", chart.fit->slope));
    // The page's print view has it as SVG, with the same words.
    const std::string json = LessonDocumentJson(key);
    EXPECT_THAT(json, HasSubstr("\"dimension_chart_svg\": \"<svg"));
    EXPECT_THAT(json, HasSubstr(chart.fitLabel));
    request.choice = DocumentChoice::kBlank;
    const LessonDocument blank = LessonDocumentOf(Catalogue(), request);
    EXPECT_FALSE(blank.dimensionChart.has_value());
    EXPECT_THAT(LessonDocumentJson(blank), Not(HasSubstr("dimension_chart_svg")));
  }
}

// The drawn values on the key: each column after the exact ones, and a note
// wherever one goes against the law: figure 2's drawn area falls at order 6
// (98 943,0 to 98 912,2) while the exact one grows, a gap of only 0.48%.
TEST(LessonDocument, ANoteSaysWhereADrawnValueGoesAgainstTheLaw) {
  struct Case {
    Language language;
    const char* falling;
    const char* share;
  };
  for (const Case& c : {Case{Language::kSpanish, "98 912,2, sale menor que el del orden 5, 98 943,0", "0,53 %"},
                        Case{Language::kEnglish, "98 912.2, comes out smaller than order 5's, 98 943.0", "0.53%"}}) {
    const LessonDocument key = DocumentOf(2, c.language);
    std::string notes;
    for (const std::string& note : key.notes) notes += note + "\n";
    EXPECT_THAT(notes, HasSubstr(c.falling));
    // Order 2's drawn area 83 808,7 against the exact 83 369,4: 0.527% larger.
    EXPECT_THAT(notes, HasSubstr(c.share));
    const std::size_t firstDrawn = static_cast<std::size_t>(
        std::find_if(key.columns.begin(), key.columns.end(), [](const DocumentColumn& col) { return col.drawn; }) -
        key.columns.begin());
    for (std::size_t i = firstDrawn; i < key.columns.size(); ++i) EXPECT_TRUE(key.columns[i].drawn) << key.columns[i].key;
  }
}

// The notes follow the table's orders: none names an order the table does
// not show, in any figure, for any run of orders, in either language; and
// figure 4's overlap notes speak of the last order shown. Its distinct
// segments (1 374 of 2 058 at order 4, 7 554 of 14 406 at order 5, 41 298 of
// 100 842 at order 6, counted on the exact lattice) give what is seen of it
// from one order to the next: distinct segments x a side a third as long.
TEST(LessonDocument, TheNotesNameOnlyTheOrdersTheTableShows) {
  struct Language_ {
    Language language;
    const char* orders;  // what names an order in that language's notes
  };
  const Language_ languages[] = {{Language::kEnglish, R"((?:order|orders|to order) (\d+))"},
                                 {Language::kSpanish, R"((?:orden|órdenes|al) (\d+))"}};
  for (const Language_& l : languages) {
    const std::regex naming(l.orders);
    for (int figure = 1; figure <= kFigureCount; ++figure) {
      const FigureNumbers numbers = NumbersOfFigure(Catalogue(), figure);
      const int last = numbers.orders.back().order;
      for (const auto& [first, to] : {std::pair{1, 1}, std::pair{1, 2}, std::pair{2, 4}, std::pair{1, last - 1},
                                      std::pair{last - 1, last}, std::pair{1, last}}) {
        DocumentRequest request;
        request.figure = figure;
        request.language = l.language;
        request.firstOrder = first;
        request.lastOrder = to;
        const LessonDocument document = LessonDocumentOf(numbers, nullptr, request);
        for (const std::string& note : document.notes) {
          for (std::sregex_iterator it(note.begin(), note.end(), naming), end; it != end; ++it) {
            const int named = std::stoi((*it)[1]);
            EXPECT_TRUE(named >= first && named <= to)
                << CodeOf(l.language) << " figure " << figure << " orders " << first << "-" << to << ": " << note;
          }
        }
      }
    }
  }
  const FigureNumbers four = NumbersOfFigure(Catalogue(), 4);
  const auto notesOf = [&](int first, int last) {
    DocumentRequest request;
    request.figure = 4;
    request.language = Language::kEnglish;
    request.firstOrder = first;
    request.lastOrder = last;
    std::string notes;
    for (const std::string& note : LessonDocumentOf(four, nullptr, request).notes) notes += note + "\n";
    return notes;
  };
  const std::string toFive = notesOf(1, 5), toSix = notesOf(1, 6), toTwo = notesOf(1, 2);
  EXPECT_THAT(toFive, HasSubstr("grows by " + Printed("%.4f", 7554.0 / 1374 / 3) + " from order 4 to order 5"));
  EXPECT_THAT(toFive, HasSubstr("at order 5; the shoelace formula"));
  EXPECT_THAT(toSix, HasSubstr("grows by " + Printed("%.4f", 41298.0 / 7554 / 3) + " from order 5 to order 6"));
  EXPECT_THAT(toSix, HasSubstr("61 379."));
  // Orders 1 and 2 neither overlap nor trace a segment twice.
  EXPECT_THAT(toTwo, Not(HasSubstr("shoelace")));
  EXPECT_THAT(toTwo, Not(HasSubstr("traced twice")));
}

// A statement after a label's colon ("Shape: ...", "Note: ...") goes on the
// sentence in lower case, in every language: figure 4 overlaps itself, 3
// touches itself, and their notes and laws are all such statements.
TEST(LessonDocument, WhatFollowsALabelsColonIsNotCapitalised) {
  const auto capital = [](const std::string& text) {
    if (text.empty()) return false;
    const auto c = static_cast<unsigned char>(text[0]);
    if (c >= 'A' && c <= 'Z') return true;
    // À to Þ, two bytes in UTF-8: C3 80 to C3 9E.
    return c == 0xC3 && text.size() > 1 && static_cast<unsigned char>(text[1]) >= 0x80 &&
           static_cast<unsigned char>(text[1]) <= 0x9E;
  };
  for (const int figure : {3, 4}) {
    const FigureNumbers numbers = NumbersOfFigure(Catalogue(), figure);
    for (const Language language : Languages()) {
      DocumentRequest request;
      request.figure = figure;
      request.language = language;
      const LessonDocument document = LessonDocumentOf(numbers, nullptr, request);
      SCOPED_TRACE(std::string(CodeOf(language)) + " figure " + std::to_string(figure));
      const DocumentLaw* shape = LawOf(document, "shape");
      ASSERT_NE(shape, nullptr);
      EXPECT_FALSE(capital(PlainText(shape->text))) << PlainText(shape->text);
      for (const std::string& note : document.notes) EXPECT_FALSE(capital(note)) << note;
    }
  }
}

TEST(LessonDocument, FormulasAreTypesetAndNoTextHoldsACaret) {
  for (const Language language : {Language::kSpanish, Language::kEnglish}) {
    for (int figure = 1; figure <= kFigureCount; ++figure) {
      const LessonDocument document = DocumentOf(figure, language);
      const std::string json = LessonDocumentJson(document);
      EXPECT_THAT(json, Not(HasSubstr("^")));
      EXPECT_THAT(json, Not(HasSubstr("nan")));
      EXPECT_THAT(json, Not(HasSubstr("inf")));
    }
  }
  const LessonDocument koch = DocumentOf(2, Language::kEnglish);
  const DocumentLaw* terms = LawOf(koch, "terms");
  ASSERT_NE(terms, nullptr);
  EXPECT_EQ(PlainText(terms->text), "N = 3·4ⁿ⁻¹;  P = P₁·(4/3)ⁿ⁻¹;  A = A₁·(8/5 − 3/5·(4/9)ⁿ⁻¹)");
  const std::string html = PhraseHtml(terms->text);
  EXPECT_EQ(html.rfind("N = 3·4<sup>n−1</sup>;  P = P<sub>1</sub>·(4/3)<sup>n−1</sup>", 0), 0u) << html;
}

// The base model is drawn with the outside of the polygon up (y down on
// the page): the snowflake's bump and the hexagonal island's hexagon stand
// out of the polygon, the anti-snowflake's bump and the square island's
// notch go into it.
TEST(LessonDocument, TheBaseModelIsDrawnWithItsOutsideUp) {
  struct Case {
    int figure;
    bool outward;
  };
  for (const Case& c : {Case{2, true}, Case{4, true}, Case{6, false}, Case{1, false}}) {
    const LessonDocument document = DocumentOf(c.figure, Language::kEnglish);
    ASSERT_GT(document.baseModel.size(), 2u);
    double lowest = 0, highest = 0;
    for (const ModelPointD& point : document.baseModel) lowest = std::min(lowest, point.y), highest = std::max(highest, point.y);
    EXPECT_EQ(-lowest > highest, c.outward) << "figure " << c.figure << ": y from " << lowest << " to " << highest;
  }
}

TEST(NumberStyle, EachLanguageWritesItsOwnSeparators) {
  struct Case {
    double value;
    int decimals;
    const char* spanish;
    const char* english;
  };
  const Case cases[] = {
      {1.2619, 4, "1,2619", "1.2619"},     {4792.32, 2, "4792,32", "4792.32"},
      {100043.3, 1, "100 043,3", "100 043.3"}, {-0.04, 1, "0,0", "0.0"},
      {1234567, 0, "1 234 567", "1 234 567"},  {-98912.25, 1, "-98 912,2", "-98 912.2"},
  };
  const NumberStyle es = NumberStyleOf(Language::kSpanish), en = NumberStyleOf(Language::kEnglish);
  for (const Case& c : cases) {
    EXPECT_EQ(Fixed(c.value, c.decimals, es), c.spanish);
    EXPECT_EQ(Fixed(c.value, c.decimals, en), c.english);
  }
  EXPECT_EQ(Whole(786432, es), "786 432");
  EXPECT_EQ(Whole(3072, es), "3072");
  EXPECT_EQ(Fixed(NAN, 2, es), "-");
  // Two significant figures for shares: 0.527% reads 0.53%.
  EXPECT_EQ(Significant(0.527, 2, en), "0.53");
  EXPECT_EQ(Significant(0.0995, 2, es), "0,10");
  EXPECT_EQ(Significant(47.6, 2, en), "48");
  EXPECT_EQ(Significant(99.6, 2, en), "100");
}

}  // namespace
}  // namespace fractales
