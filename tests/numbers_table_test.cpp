// The table of the numbers in its three forms, read back: the text lines up
// under its headings, the CSV and the JSON give back the numbers themselves.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>
#include <sstream>

#include "lesson/tracing/loaded_catalogue.h"
#include "lesson/numbers/figure_numbers.h"
#include "lesson/tracing/traced_figure.h"
#include "lesson/numbers/lesson_statements.h"
#include "lesson/numbers/numbers_table.h"
#include "lesson/numbers/shape_statements.h"
#include "lesson/design/figure_design.h"
#include "lesson/design/figure_link.h"
#include "language_files.h"

namespace fractales {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Computed once, on the first call, and shared by the tests, which must not depend on changing it.
// Figure numbers start at 1 and the vector at 0, so AllFigures()[3] is figure 4.
const std::vector<FigureNumbers>& AllFigures() {
  static const std::vector<FigureNumbers> figures = [] {
    const FigureCatalogue catalogue = BuiltInCatalogue().catalogue;
    std::vector<FigureNumbers> all;
    for (int figure = 1; figure <= kFigureCount; ++figure) all.push_back(NumbersOfFigure(catalogue, figure));
    return all;
  }();
  return figures;
}

// A final line break adds no empty entry, because getline stops at the end of the text; blank
// lines in between are kept. The CSV test relies on this when it compares its row count with the
// number of lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Splits one CSV line at the commas outside quotes: a,"b,c", gives a, then b,c, then an empty
// field. It starts with one field, so an empty line yields one empty field rather than none.
// Quotes are dropped, and a doubled quote inside a field toggles twice and vanishes, so this
// reader suits only fields without quotes of their own. A line break inside quotes would already
// have been split by Lines.
std::vector<std::string> CsvFields(const std::string& line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (const char c : line) {
    if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

// Seven significant digits, as written.
void ExpectWritten(double read, double value) { EXPECT_NEAR(read, value, std::abs(value) * 1e-6); }

// Walks the figures and their orders in the sequence the table must use, taking one CSV row for
// each order, and compares the row's fields with the numbers the table was made from.
TEST(NumbersTable, CsvReadsBackOneRowPerOrder) {
  const std::vector<std::string> lines = Lines(NumbersTable(AllFigures(), TableFormat::kCsv));
  ASSERT_FALSE(lines.empty());
  const std::vector<std::string> header = CsvFields(lines[0]);
  // The figure's name in every language of data/languages/, one column each.
  const std::vector<std::string> codes = test_support::LanguageFileCodes();
  std::map<std::string, std::map<std::string, std::string>> texts;
  for (const std::string& code : codes) texts[code] = test_support::LanguageFileTexts(code);
  // The table has 24 columns of its own plus one name column per language file, so adding a
  // language widens the header without a change here, while adding another column means changing
  // the 24.
  ASSERT_EQ(header.size(), 24u + codes.size());
  // Finds a column by its heading, for the name columns, whose count follows the language files,
  // and for others that the test does not pin to a position.
  const auto column = [&](const std::string& name) {
    const auto at = std::find(header.begin(), header.end(), name);
    EXPECT_NE(at, header.end()) << "no column " << name;
    return static_cast<std::size_t>(at - header.begin());
  };
  EXPECT_EQ(header[0], "figure");
  EXPECT_EQ(header[5], "area");
  EXPECT_EQ(header[15], "exact_area");
  EXPECT_EQ(header.back(), "shoelace_area");
  // Row 0 is the header. The count moves on once per order, and its comparison with the number of
  // lines after the loops shows that no row is left over.
  std::size_t row = 1;
  for (const FigureNumbers& figure : AllFigures()) {
    for (const OrderNumbers& order : figure.orders) {
      ASSERT_LT(row, lines.size());
      SCOPED_TRACE(lines[row]);
      const std::vector<std::string> fields = CsvFields(lines[row++]);
      ASSERT_EQ(fields.size(), header.size());
      for (const std::string& code : codes) {
        EXPECT_EQ(fields[column("name_" + code)], texts[code].at("lesson.figure-name." + std::to_string(figure.figure)))
            << code;
      }
      EXPECT_EQ(std::stoi(fields[0]), figure.figure);
      EXPECT_EQ(std::stoi(fields[1]), order.order);
      EXPECT_EQ(std::stoll(fields[2]), order.segments);
      // The drawn length is compared exactly: its text must read back as the very same float. The
      // perimeter and area are doubles written to seven significant digits, so they go through
      // ExpectWritten instead.
      EXPECT_EQ(std::stof(fields[3]), order.segmentLength);
      ExpectWritten(std::stod(fields[4]), order.perimeter);
      ExpectWritten(std::stod(fields[5]), order.area);
      // The ratios compare an order with the one before it. They are present or absent together,
      // so testing the perimeter's is enough before reading both, and an absent ratio is an empty
      // field rather than 0.
      if (order.perimeterRatio) {
        ExpectWritten(std::stod(fields[6]), *order.perimeterRatio);
        ExpectWritten(std::stod(fields[7]), *order.areaRatio);
      } else {
        EXPECT_EQ(fields[6], "");
        EXPECT_EQ(fields[7], "");
      }
      EXPECT_EQ(fields[10], figure.dimensionFormula);
      ExpectWritten(std::stod(fields[11]), figure.dimension.value());
      // A generic lambda, because it is applied to two lists, the length departures and the drawn
      // ones, and needs nothing from their elements but an order.
      const auto isOrder = [&](const auto& departure) { return departure.order == order.order; };
      // A drawn perimeter or area that moves another way than the exact one
      // from the order before has a note, whatever the gap.
      const auto way = [](double from, double to) { return std::abs(to - from) <= 1e-6 * std::abs(from) ? 0 : to > from ? 1 : -1; };
      // Orders count from 1 and the vector from 0, so the order before order 3 is at index 3 - 2 =
      // 1. Order 1 has none and must not be looked up.
      const OrderNumbers* before = order.order > 1 ? &figure.orders[static_cast<std::size_t>(order.order - 2)] : nullptr;
      // The directions are compared, not the sizes. If the drawn area grows (1) while the exact
      // one stays within a millionth of its old value (0), they differ and a note is due, however
      // small the drawn growth is.
      const bool against = before && (way(before->area, order.area) != way(before->exact->area, order.exact->area) ||
                                      way(before->perimeter, order.perimeter) !=
                                          way(before->exact->perimeter, order.exact->perimeter));
      const bool departs = std::any_of(figure.departures.begin(), figure.departures.end(), isOrder) ||
                           std::any_of(figure.drawnDepartures.begin(), figure.drawnDepartures.end(), isOrder) ||
                           against;
      // This works both ways: a departure without a note fails, and so does a note on an order
      // that departs in nothing.
      EXPECT_EQ(fields[12].empty(), !departs);
      // The perimeter must carry no comma as a decimal or grouping sign. CsvFields would keep such
      // a comma if the field were quoted, so the field count alone would not show it.
      EXPECT_THAT(fields[4], Not(HasSubstr(",")));
      ExpectWritten(std::stod(fields[13]), order.exact->segmentLength);
      ExpectWritten(std::stod(fields[14]), order.exact->perimeter);
      ExpectWritten(std::stod(fields[15]), order.exact->area);
      EXPECT_EQ(fields[column("simple")], order.exact->simple ? "true" : "false");
      EXPECT_EQ(fields[column("overlaps")], order.exact->overlaps ? "true" : "false");
      EXPECT_EQ(fields[column("touches")], order.exact->touches ? "true" : "false");
      EXPECT_EQ(std::stoll(fields[column("distinct_segments")]), order.exact->distinctSegments);
      ExpectWritten(std::stod(fields[column("visible_length")]), order.exact->visibleLength);
      ExpectWritten(std::stod(fields[column("shoelace_area")]), order.exact->shoelaceArea);
    }
  }
  EXPECT_EQ(row, lines.size());
}

// Parses the JSON and compares it with the same numbers by position: figure f of the array is
// element f of AllFigures(), and order o + 1 is element o of its orders.
TEST(NumbersTable, JsonReadsBackEveryFigure) {
  const nlohmann::json json = nlohmann::json::parse(NumbersTable(AllFigures(), TableFormat::kJson));
  ASSERT_EQ(json.at("figures").size(), AllFigures().size());
  for (std::size_t f = 0; f < AllFigures().size(); ++f) {
    const FigureNumbers& figure = AllFigures()[f];
    const nlohmann::json& read = json["figures"][f];
    SCOPED_TRACE("figure " + std::to_string(figure.figure));
    EXPECT_EQ(read.at("figure").get<int>(), figure.figure);
    EXPECT_EQ(read.at("sides").get<int>(), figure.sides);
    EXPECT_EQ(read.at("base_segments").get<int>(), figure.baseSegments);
    EXPECT_EQ(read.at("dimension").at("formula").get<std::string>(), figure.dimensionFormula);
    ExpectWritten(read["dimension"].at("value").get<double>(), figure.dimension.value());
    // Every length and drawn departure has its note, and the notes are the
    // document's, in the table's language.
    EXPECT_GE(read.at("notes").size(), figure.departures.size() + figure.drawnDepartures.size());
    // The notes appear twice in the JSON, beside the figure's numbers and inside its document, and
    // the two lists must be equal in text and in sequence.
    EXPECT_EQ(read.at("notes"), read.at("document").at("notes"));
    ASSERT_EQ(read.at("orders").size(), figure.orders.size());
    for (std::size_t o = 0; o < figure.orders.size(); ++o) {
      const OrderNumbers& order = figure.orders[o];
      const nlohmann::json& readOrder = read["orders"][o];
      EXPECT_EQ(readOrder.at("segments").get<std::int64_t>(), order.segments);
      EXPECT_EQ(readOrder.at("segment_length").get<float>(), order.segmentLength);
      ExpectWritten(readOrder.at("perimeter").get<double>(), order.perimeter);
      ExpectWritten(readOrder.at("area").get<double>(), order.area);
      // In JSON a missing ratio is null, not an absent key, so at() finds it for order 1 as well.
      // The perimeter ratio is read only from order 2 on, as get<double> throws on null.
      EXPECT_EQ(readOrder.at("area_ratio").is_null(), o == 0);
      if (o > 0) ExpectWritten(readOrder.at("perimeter_ratio").get<double>(), *order.perimeterRatio);
      ExpectWritten(readOrder.at("exact").at("segment_length").get<double>(), order.exact->segmentLength);
      ExpectWritten(readOrder.at("exact").at("perimeter").get<double>(), order.exact->perimeter);
      ExpectWritten(readOrder.at("exact").at("area").get<double>(), order.exact->area);
      EXPECT_EQ(readOrder.at("simple").get<bool>(), order.exact->simple);
      EXPECT_EQ(readOrder.at("overlaps").get<bool>(), order.exact->overlaps);
      EXPECT_EQ(readOrder.at("touches").get<bool>(), order.exact->touches);
      EXPECT_EQ(readOrder.at("distinct_segments").get<std::int64_t>(), order.exact->distinctSegments);
      // The shoelace sum only where it is not the enclosed area.
      EXPECT_EQ(readOrder.contains("shoelace_area"), order.exact->overlaps);
      // Where the curve overlaps itself the shoelace sum and the enclosed area differ, so both are
      // given; elsewhere the key is left out altogether, unlike the CSV, whose column is filled
      // for every order.
      if (order.exact->overlaps) ExpectWritten(readOrder["shoelace_area"].get<double>(), order.exact->shoelaceArea);
    }
    EXPECT_EQ(read.at("dimension").at("upper_bound").get<bool>(), figure.dimensionIsUpperBound);
    EXPECT_EQ(read.at("first_overlap_order").is_null(), !figure.firstOverlapOrder.has_value());
    const nlohmann::json& laws = read.at("document").at("laws");
    // A figure may have no shape law, one or several, so the laws with that key are counted and
    // matched against the statements made without numbers. For a figure with nothing to say of its
    // shape both counts are 0.
    EXPECT_EQ(std::count_if(laws.begin(), laws.end(), [](const nlohmann::json& law) { return law.at("key") == "shape"; }),
              static_cast<std::ptrdiff_t>(ShapeStatements(figure, Language::kEnglish, ShapeNumbers::kWithout).size()));
  }
}

// Takes the text table apart by how its lines begin: a line starting with "order" is a heading and
// sets the columns for the rows that follow, and a line starting with a blank is a row. Titles,
// laws and notes are skipped.
TEST(NumbersTable, TextColumnsEndUnderTheirHeadings) {
  const std::vector<std::string> lines = Lines(NumbersTable(AllFigures(), TableFormat::kText));
  std::string heading;
  std::size_t rows = 0;
  for (const std::string& line : lines) {
    if (line.rfind("order", 0) == 0) {
      heading = line;
      continue;
    }
    // Numbers are set to the right, so a one-digit order under the five letters of "order" has
    // four blanks before it. That leading blank is what tells a row from the other lines.
    if (heading.empty() || line.empty() || line[0] != ' ') continue;
    ++rows;
    SCOPED_TRACE(line);
    // Sizes and positions count bytes, not characters: a multi-byte character in a heading or in a
    // cell would shift the comparison even where the columns look aligned.
    EXPECT_EQ(line.size(), heading.size());
    // Every heading's last letter stands over the last character of its cell
    // (headings are two blanks apart; "segment length" has one inside).
    EXPECT_NE(line.back(), ' ');
    // A column ends where a letter is followed by two blanks. In "segment length" the t is
    // followed by a single blank, so only the h counts as an end. The last column has no blanks
    // after it and is covered by the check of the line's last character.
    for (std::size_t at = 0; at + 2 < heading.size(); ++at) {
      if (heading[at] != ' ' && heading[at + 1] == ' ' && heading[at + 2] == ' ') {
        EXPECT_NE(line[at], ' ') << "column ending at " << at;
        EXPECT_EQ(line[at + 1], ' ') << "column ending at " << at;
      }
    }
  }
  // Guards the loop above against passing on too few lines: if rows no longer began with a blank,
  // it would check nothing and only this count would fail.
  std::size_t orders = 0;
  for (const FigureNumbers& figure : AllFigures()) orders += figure.orders.size();
  EXPECT_EQ(rows, orders);
}

TEST(NumbersTable, TextNamesTheDimensionAndTheDeparture) {
  const std::string text = NumbersTable({AllFigures()[3]}, TableFormat::kText);
  EXPECT_THAT(text, HasSubstr("Figure 4: 6 sides, base model of 7 segments spanning 3"));
  EXPECT_THAT(text, HasSubstr("Similarity dimension: log 7 / log 3 = 1.7712"));
  // The 22% follows from the figures in the note: 1.23 / 3 = 0.41, and 0.5 / 0.41 is about 1.22.
  EXPECT_THAT(text, HasSubstr("Note: order 6's segment length 0.5 is not about 1.23 / 3 = 0.410"));
  EXPECT_THAT(text, HasSubstr("22% larger"));
}

// Figure 2 (380, 127, 42.2, ... over a span of 3) with side lengths changed
// as a catalogue file may: what the notes say of each order is true, a
// perimeter is never negative, and the JSON stays JSON.
TEST(NumbersTable, NotesOnSideLengthsOfNoSizeOrTheOtherSignSayWhatIsTrue) {
  struct Case {
    std::vector<std::pair<int, float>> lengths;  // order, side length
    std::vector<std::string> notes;              // the length notes, in order
  };
  // A length is judged against the one before it divided by the span, so changing order 2 alone
  // can bring two notes, its own and order 3's. Changing order 1 brings only order 2's, as order 1
  // has nothing before it. When all orders from 2 on change sign, they agree with one another
  // again and only order 2 stands out.
  const Case cases[] = {
      {{{2, 0}},
       {"order 2's segment length 0 is not about 380 / 3 = 127, so that order comes out 100% smaller than the others",
        "order 3's segment length 42.2 is not about 0 / 3 = 0; the order before has length 0, so the two cannot be compared"}},
      {{{1, 0}},
       {"order 2's segment length 127 is not about 0 / 3 = 0; the order before has length 0, so the two cannot be compared"}},
      {{{2, -127}},
       {"order 2's segment length -127 is not about 380 / 3 = 127: it has the opposite sign, so that order comes out "
        "rotated half a turn",
        "order 3's segment length 42.2 is not about -127 / 3 = -42.3: it has the opposite sign, so that order comes out "
        "rotated half a turn"}},
      // Lengths that follow the span with the other sign throughout: turned once, then alike.
      {{{2, -127}, {3, -42.2f}, {4, -14.1f}, {5, -4.7f}, {6, -1.56f}, {7, -0.52f}},
       {"order 2's segment length -127 is not about 380 / 3 = 127: it has the opposite sign, so that order comes out "
        "rotated half a turn"}},
      // 84.4 / (127 / 3) = 1.9937; 14.1 / (84.4 / 3) = 0.5012.
      {{{3, 84.4f}},
       {"order 3's segment length 84.4 is not about 127 / 3 = 42.3, so that order comes out 99% larger than the others",
        "order 4's segment length 14.1 is not about 84.4 / 3 = 28.1, so that order comes out 50% smaller than the others"}},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case, so that one case's lengths do not reach the next.
    FigureCatalogue catalogue = BuiltInCatalogue().catalogue;
    // The catalogue is indexed by the numbers themselves, figures[2] being figure 2 and
    // sideLengths[2] its order 2, unlike AllFigures() and the orders of a FigureNumbers, which
    // start at index 0.
    for (const auto& [order, length] : c.lengths) catalogue.figures[2].sideLengths[static_cast<std::size_t>(order)] = length;
    const FigureNumbers numbers = NumbersOfFigure(catalogue, 2);
    const std::vector<std::string> notes = FigureNotesOf(numbers, Language::kEnglish);
    std::vector<std::string> lengthNotes;
    for (const std::string& note : notes) {
      // Only the length notes are compared word for word. The search for "inf" and "nan" covers
      // the other notes as well, and matches inside words too, so a note containing "infinite"
      // would fail here.
      if (note.find("segment length") != std::string::npos) lengthNotes.push_back(note);
      EXPECT_THAT(note, Not(HasSubstr("inf")));
      EXPECT_THAT(note, Not(HasSubstr("nan")));
    }
    EXPECT_EQ(lengthNotes, c.notes);
    for (const OrderNumbers& order : numbers.orders) {
      // The sign of a length turns the drawing but must not reach the perimeter: order 2 has 3·4 =
      // 12 segments, so a length of -127 gives 12 · 127 = 1524.
      EXPECT_EQ(order.perimeter, order.segments * std::abs(static_cast<double>(order.segmentLength))) << order.order;
      EXPECT_GE(order.exact->perimeter, 0) << order.order;
    }
    // JSON has no form for infinity or not-a-number, so parse would throw if either were written
    // bare.
    const nlohmann::json json = nlohmann::json::parse(NumbersTable({numbers}, TableFormat::kJson));
    EXPECT_EQ(json["figures"][0]["notes"].size(), notes.size());
  }
}

// A base model of no segments draws nothing: no order's ratio and no
// dimension are numbers, and the text says so rather than "nan".
TEST(NumbersTable, AFigureThatDrawsNothingHasNoRatiosNorDimensionInTheText) {
  // Zero, a negative count and the lowest value an std::int16_t can hold, which has no positive
  // counterpart in that type.
  for (const int segments : {0, -1, -32768}) {
    FigureCatalogue catalogue = BuiltInCatalogue().catalogue;
    catalogue.figures[2].segmentCount = static_cast<std::int16_t>(segments);
    const std::string text = NumbersTable({NumbersOfFigure(catalogue, 2)}, TableFormat::kText);
    EXPECT_THAT(text, Not(HasSubstr("nan")));
    EXPECT_THAT(text, Not(HasSubstr("inf")));
    // The line break right after the dash is part of the check: no reason follows here, whereas a
    // span of one or less gets one in brackets.
    EXPECT_THAT(text, HasSubstr("Similarity dimension: —\n"));
  }
}

TEST(NumbersTable, JsonCarriesTheNamesTheLawsAndTheExactValues) {
  const nlohmann::json json = nlohmann::json::parse(NumbersTable(AllFigures(), TableFormat::kJson));
  const nlohmann::json& koch = json["figures"][1];
  EXPECT_EQ(koch.at("name"), "Koch snowflake");
  EXPECT_EQ(koch.at("perimeter_factor").at("fraction"), "4/3");
  EXPECT_NEAR(koch["perimeter_factor"].at("value").get<double>(), 4.0 / 3, 1e-9);
  // The limit is given as a multiple of order 1's area. In the term below, n = 1 gives 8/5 − 3/5 =
  // 1, n = 2 gives 8/5 − 4/15 = 4/3, and as the power of 4/9 vanishes 8/5 remains.
  EXPECT_EQ(koch.at("area_limit").at("of_order_1"), "8/5");
  EXPECT_EQ(koch.at("terms").at("segments"), "N = 3·4ⁿ⁻¹");
  EXPECT_EQ(koch.at("terms").at("perimeter"), "P = P₁·(4/3)ⁿ⁻¹");
  EXPECT_EQ(koch.at("terms").at("area"), "A = A₁·(8/5 − 3/5·(4/9)ⁿ⁻¹)");
  // Figure 5 keeps its area from order to order, so its limit is 1 and its term has no n.
  EXPECT_EQ(json["figures"][4].at("area_limit").at("of_order_1"), "1");
  EXPECT_EQ(json["figures"][4].at("terms").at("area"), "A = A₁");
  // The drawn fields as they always were, the exact ones beside them.
  const nlohmann::json& sixth = koch.at("orders")[5];
  // The drawn length is the catalogue's rounded 1.56, while the exact one is order 1's 380 divided
  // by 3 five times, 380 / 243 = 1.5638. The exact area belongs to that second length.
  EXPECT_EQ(sixth.at("segment_length").get<float>(), 1.56f);
  EXPECT_NEAR(sixth.at("exact").at("area").get<double>(), 99392.7, 0.05);
  EXPECT_NEAR(sixth.at("exact").at("segment_length").get<double>(), 380 / std::pow(3.0, 5), 1e-4);
}

// Spanish changes the numbers as well as the words: the length 0.5 is written 0,5, and the comma
// after it belongs to the sentence.
TEST(NumbersTable, TextInSpanishNamesTheFigureWithItsLawsAndNotes) {
  const std::string text = NumbersTable({AllFigures()[3]}, TableFormat::kText, Language::kSpanish);
  SCOPED_TRACE(text);
  EXPECT_THAT(text, HasSubstr("Figura 4: 6 lados, modelo base de 7 segmentos que abarca 3"));
  EXPECT_THAT(text, HasSubstr("Nombre: isla hexagonal de 7 segmentos"));
  EXPECT_THAT(text, HasSubstr("se multiplica por 7/3"));
  EXPECT_THAT(text, HasSubstr("Longitud exacta (px)"));
  EXPECT_THAT(text, HasSubstr("Nota: la longitud de un segmento del orden 6, 0,5,"));
  EXPECT_THAT(text, HasSubstr("se aleja de la longitud anterior dividida entre el alcance"));
}

// A catalogue's model that closes on itself has no span: no exact values,
// no laws, and the JSON stays JSON.
TEST(NumbersTable, AModelWithNoSpanHasNoExactValuesAndTheJsonStaysJson) {
  FigureCatalogue catalogue = BuiltInCatalogue().catalogue;
  Figure& looped = catalogue.figures[2];
  looped.turnAngle0 = 90;
  looped.turnCodes = {};  // four turns of 90: the model is a square, back where it began
  const FigureNumbers numbers = NumbersOfFigure(catalogue, 2);
  const nlohmann::json json = nlohmann::json::parse(NumbersTable({numbers}, TableFormat::kJson));
  const nlohmann::json& read = json["figures"][0];
  // Going from one order to the next divides the length by the span. With a span of 0 there is no
  // such quotient, so the factor, the limit, the terms and the exact values are null, with their
  // keys still present.
  EXPECT_TRUE(read.at("perimeter_factor").at("value").is_null());
  EXPECT_TRUE(read.at("area_limit").is_null());
  EXPECT_TRUE(read.at("terms").at("perimeter").is_null());
  for (const nlohmann::json& order : read.at("orders")) EXPECT_TRUE(order.at("exact").is_null());
  EXPECT_THAT(NumbersTable({numbers}, TableFormat::kText), HasSubstr("Perimeter: no law"));
}

// Figure 4 overlaps itself: the table says so, gives the shoelace sum beside
// the enclosed area, finds no limit, and calls the dimension an upper bound.
TEST(NumbersTable, AnOverlappingFigureIsSaidToOverlapEverywhere) {
  const FigureNumbers& four = AllFigures()[3];
  const std::string text = NumbersTable({four}, TableFormat::kText);
  SCOPED_TRACE(text);
  EXPECT_THAT(text, HasSubstr("Similarity dimension: log 7 / log 3 = 1.7712 (an upper bound: the copies overlap)"));
  EXPECT_THAT(text, HasSubstr("Shape: the curve crosses itself from order 3 on: its copies overlap\n"));
  // The shoelace sum counts a region again each time the curve winds around it, so with
  // overlapping copies it exceeds the area enclosed, here by about 20 359 px².
  EXPECT_THAT(text, HasSubstr("61 379.4 px² at order 6; the shoelace formula gives 81 738.5 px² there"));
  EXPECT_THAT(text, HasSubstr("Area: no limit found\n"));
  // Without a known limit the text must not promise one, neither as infinity nor as a value the
  // area tends to.
  EXPECT_THAT(text, Not(HasSubstr("∞")));
  EXPECT_THAT(text, Not(HasSubstr("tends to")));
  const std::string spanish = NumbersTable({four}, TableFormat::kText, Language::kSpanish);
  EXPECT_THAT(spanish, HasSubstr("Forma: la curva se cruza consigo misma a partir del orden 3: sus copias se solapan"));
  EXPECT_THAT(spanish, HasSubstr("1,7712 (una cota superior: las copias se solapan)"));
  EXPECT_THAT(spanish, HasSubstr("61 379,4 px² en el orden 6"));
  EXPECT_THAT(spanish, HasSubstr("no se ha encontrado un límite"));
  const nlohmann::json json = nlohmann::json::parse(NumbersTable({four}, TableFormat::kJson));
  const nlohmann::json& read = json["figures"][0];
  EXPECT_TRUE(read.at("area_limit").is_null());
  EXPECT_TRUE(read.at("dimension").at("upper_bound").get<bool>());
  EXPECT_EQ(read.at("first_overlap_order"), 3);
  // Far fewer than are drawn: 6 sides of 7 segments give 6·7⁵ = 100 842 at order 6, and segments
  // lying on one another count once.
  EXPECT_EQ(read.at("orders")[5].at("distinct_segments"), 41298);
  // Index 2 is order 3, the first to overlap, and index 1 is order 2, still simple; together they
  // agree with first_overlap_order.
  EXPECT_FALSE(read.at("orders")[2].at("simple").get<bool>());
  EXPECT_TRUE(read.at("orders")[1].at("simple").get<bool>());
  EXPECT_NEAR(read.at("orders")[5].at("exact").at("area").get<double>(), 61379.4, 0.1);
  // Figures 3 and 6 touch themselves and say only that.
  for (const int figure : {3, 6}) {
    const std::vector<std::string> statements = ShapeStatements(AllFigures()[figure - 1], Language::kEnglish);
    // Stops the test before statements[0] is read from an empty list. The exact count also shows
    // that no statement about crossing is added to the one about touching.
    ASSERT_EQ(statements.size(), 1u) << figure;
    EXPECT_EQ(statements[0], "the curve touches itself at points from order " + std::to_string(figure == 3 ? 3 : 2) +
                                 " on");
  }
  // Figure 2 neither touches nor crosses itself, and then nothing is said at all, rather than that
  // it is simple.
  EXPECT_TRUE(ShapeStatements(AllFigures()[1], Language::kEnglish).empty());
}

// A base model that spans one segment or none shrinks nothing order after
// order: no dimension number anywhere, a dash and the reason instead.
TEST(NumbersTable, ASpanOfOneOrLessHasNoDimension) {
  struct Case {
    const char* name;
    FigureDesign design;
    const char* span;
  };
  // The two spans fail differently in log N / log span: a span of 1 makes the divisor log 1 = 0,
  // and a span of 0 has no finite logarithm. Both must end in the same dash with a reason.
  const Case cases[] = {
      {"a bump of 120 degrees", {6, 3, 120, -240, {0, 1, 3, 1}}, "1"},
      {"a fold of 180 degrees", {6, 3, 180, 0, {0, 1}}, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FigureCatalogue catalogue = DesignedCatalogue(c.design);
    // The design is read back as figure 6 of the catalogue made from it.
    const FigureNumbers numbers = NumbersOfFigure(catalogue, 6);
    EXPECT_FALSE(numbers.dimension.has_value());
    const std::string text = NumbersTable({numbers}, TableFormat::kText);
    EXPECT_THAT(text, HasSubstr(std::string("Similarity dimension: — (the base model spans only ") + c.span + ":"));
    EXPECT_THAT(text, HasSubstr(std::string("It has none: the base model spans only ") + c.span + ","));
    // One segment is no "segments".
    EXPECT_THAT(text, Not(HasSubstr("1 segments")));
    // This piece of the formula is searched for in the text, the JSON law and the CSV, so that no
    // form shows a quotient that has no value.
    EXPECT_THAT(text, Not(HasSubstr(" / log ")));
    const nlohmann::json json = nlohmann::json::parse(NumbersTable({numbers}, TableFormat::kJson));
    EXPECT_TRUE(json["figures"][0].at("dimension").is_null());
    // The figure's own dimension is null, but its document still opens with a dimension law,
    // because the reader is to be told why there is no number.
    const nlohmann::json& law = json["figures"][0].at("document").at("laws")[0];
    EXPECT_EQ(law.at("key"), "dimension");
    EXPECT_THAT(law.dump(), Not(HasSubstr(" / log ")));
    EXPECT_THAT(law.dump(), HasSubstr("—"));
    const std::string csv = NumbersTable({numbers}, TableFormat::kCsv);
    EXPECT_THAT(csv, Not(HasSubstr(" / log ")));
    // The dash takes three bytes in UTF-8, so the first three bytes are exactly that one
    // character.
    EXPECT_EQ(PlainText(DimensionPhrase(numbers, Language::kSpanish)).substr(0, 3), "—");
  }
  // The link of the 120 degree bump, as a student would share it.
  const Checked<FigureDesign> linked = ParseFigureLink("1.6.3.120.-240.0131.7e4b06");
  ASSERT_TRUE(linked.ok()) << linked.message();
  // The linked design goes the same way as the first case above and must come out without a
  // dimension too.
  EXPECT_FALSE(NumbersOfFigure(DesignedCatalogue(*linked), 6).dimension.has_value());
}

}  // namespace
}  // namespace fractales

namespace fractales {
namespace {

// Given the catalogue, each figure's document in the table is the sheet's:
// the measured dimension among its laws (the boxes over the last order,
// within 1% of log 4 / log 3 for the snowflake, below log 7 / log 3 for
// figure 4, whose copies overlap), in the JSON and the text alike, and the
// base model; without it, neither.
TEST(NumbersTable, WithTheCatalogueTheDocumentHasTheMeasuredDimension) {
  const FigureCatalogue catalogue = BuiltInCatalogue().catalogue;
  // Figures 2 and 4, in the same sequence as the bounds below, which are looked up with the same
  // index.
  const std::vector<FigureNumbers> figures = {AllFigures()[1], AllFigures()[3]};
  const nlohmann::json json =
      nlohmann::json::parse(NumbersTable(figures, TableFormat::kJson, Language::kEnglish, &catalogue));
  // In numbers, 1.249 to 1.275 for figure 2 and 1.40 to 1.683 for figure 4. The second range ends
  // 5% below log 7 / log 3 = 1.771, so a measurement that merely repeated the similarity dimension
  // would fail.
  const double bounds[][2] = {{std::log(4.0) / std::log(3.0) * 0.99, std::log(4.0) / std::log(3.0) * 1.01},
                              {1.40, std::log(7.0) / std::log(3.0) * 0.95}};
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i == 0 ? "figure 2" : "figure 4");
    const nlohmann::json& document = json["figures"][i].at("document");
    // Found by its key, since the number of laws before it differs between figures.
    const auto measured = std::find_if(document.at("laws").begin(), document.at("laws").end(),
                                       [](const nlohmann::json& law) { return law.at("key") == "measured"; });
    ASSERT_NE(measured, document.at("laws").end()) << document.at("laws").dump();
    const std::string text = measured->at("statement").at("text").get<std::string>();
    // stod reads the number at the start of the statement and ignores the words after it; it
    // throws if the statement begins with anything else.
    const double value = std::stod(text);
    EXPECT_GE(value, bounds[i][0]) << text;
    EXPECT_LE(value, bounds[i][1]) << text;
    EXPECT_GE(document.at("base_model").size(), 2u);
  }
  const std::string text = NumbersTable({AllFigures()[1]}, TableFormat::kText, Language::kEnglish, &catalogue);
  EXPECT_THAT(text, HasSubstr("Measured dimension: 1.2"));
  // The catalogue is an optional last argument. Without it the measured dimension is left out
  // entirely, with no dash or empty line under that name.
  const std::string without = NumbersTable({AllFigures()[1]}, TableFormat::kText, Language::kEnglish);
  EXPECT_THAT(without, Not(HasSubstr("Measured dimension")));
}

}  // namespace
}  // namespace fractales
