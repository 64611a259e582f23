#include "lesson/numbers/numbers_table.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "base/text.h"
#include "lesson/numbers/lesson_words.h"
#include "lesson/tracing/loaded_catalogue.h"

namespace fractales {
namespace {

constexpr int kColumnGap = 2;

std::string Printed(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// Seven significant digits: as many as single precision carries.
std::string DataNumber(double value) { return Printed("%.7g", value); }

// A figure of a catalogue file can make a number that is none (a ratio to a
// side of length 0, the dimension of one segment): JSON and CSV have no word
// for infinity, so it is written as `none`, like a ratio the first order lacks.
std::string FiniteData(double value, const char* none, const char* format = "%.7g") {
  return std::isfinite(value) ? Printed(format, value) : none;
}

// No ratio for the first order, nor between orders that draw nothing (0 / 0).
std::string RatioCell(const std::optional<double>& ratio) {
  return ratio && std::isfinite(*ratio) ? Printed("%.4f", *ratio) : "-";
}


std::string OneLine(std::string heading) {
  std::replace(heading.begin(), heading.end(), '\n', ' ');
  return heading;
}

// Characters, not bytes, for lining up headings in Spanish.
std::size_t Width(const std::string& text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

using Headings = std::array<std::string, kOrderCellCount>;

// The keys with spaces, as the table always had them; or the headings of
// the language asked for.
Headings TextHeadings(std::optional<Language> language) {
  Headings headings;
  for (std::size_t i = 0; i < headings.size(); ++i) {
    if (language) {
      headings[i] = OneLine(ColumnHeading(kNumberColumns[i], *language));
    } else {
      headings[i] = kNumberColumns[i].key;
      std::replace(headings[i].begin(), headings[i].end(), '_', ' ');
    }
  }
  return headings;
}

std::string CsvHeader() {
  std::string header = "figure";
  for (int i = 0; i < kDrawnCellCount; ++i) header += std::string(",") + kNumberColumns[static_cast<std::size_t>(i)].key;
  header += ",base_segments,span,dimension_formula,dimension,note";
  for (int i = kDrawnCellCount; i < kOrderCellCount; ++i) {
    header += std::string(",") + kNumberColumns[static_cast<std::size_t>(i)].key;
  }
  return header + ",name_es,name_en,perimeter_factor,area_limit_of_order_1\n";
}

std::string ShareText(double drawn, double exact) { return Printed("%.1f", std::abs(drawn / exact - 1) * 100); }

std::string TermsLine(const FigureNumbers& figure, const LessonWords& words) {
  return Filled(words.tableTerms, {{"segments", figure.segmentsTerm},
                                   {"perimeter", figure.perimeterTerm.empty() ? "?" : figure.perimeterTerm},
                                   {"area", figure.areaTerm.empty() ? "?" : figure.areaTerm}});
}

std::string FigureHeading(const FigureNumbers& figure, Language language) {
  const LessonWords& words = WordsOf(language);
  std::ostringstream text;
  text << Filled(words.tableFigure, {{"figure", std::to_string(figure.figure)},
                                     {"sides", std::to_string(figure.sides)},
                                     {"segments", std::to_string(figure.baseSegments)},
                                     {"span", Printed("%.4g", figure.span)}})
       << "\n"
       << Filled(words.tableDimension, {{"formula", figure.dimensionFormula}, {"value", DimensionText(figure.dimension)}})
       << "\n"
       << Filled(words.tableName, {{"name", FigureNameOf(figure, language)}}) << "\n"
       << Filled(words.tableLaws, {{"factor", PerimeterFactorText(figure)},
                                   {"area", AsciiLower(AreaLimitText(figure, language).substr(0, 1)) +
                                                AreaLimitText(figure, language).substr(1)}})
       << "\n"
       << TermsLine(figure, words) << "\n";
  return text.str();
}

using ColumnWidths = std::array<std::size_t, kOrderCellCount>;

// Each column as wide as its heading or its widest cell, over all figures,
// so that the figures' tables line up with each other.
ColumnWidths TextColumnWidths(const std::vector<FigureNumbers>& figures, const Headings& headings) {
  ColumnWidths widths{};
  for (std::size_t i = 0; i < widths.size(); ++i) widths[i] = Width(headings[i]);
  for (const FigureNumbers& figure : figures) {
    for (const OrderNumbers& order : figure.orders) {
      const auto cells = OrderCells(order);
      for (std::size_t i = 0; i < widths.size(); ++i) widths[i] = std::max(widths[i], cells[i].size());
    }
  }
  return widths;
}

void WriteTextRow(std::ostream& out, const Headings& cells, const ColumnWidths& widths) {
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const std::size_t width = widths[i] + (i == 0 ? 0 : kColumnGap);
    out << std::string(width - Width(cells[i]), ' ') << cells[i];
  }
  out << "\n";
}

std::string TextTable(const std::vector<FigureNumbers>& figures, std::optional<Language> asked) {
  const Language language = asked.value_or(Language::kEnglish);
  const Headings headings = TextHeadings(asked);
  const ColumnWidths widths = TextColumnWidths(figures, headings);
  std::ostringstream out;
  for (const FigureNumbers& figure : figures) {
    if (&figure != &figures.front()) out << "\n";
    out << FigureHeading(figure, language);
    WriteTextRow(out, headings, widths);
    for (const OrderNumbers& order : figure.orders) WriteTextRow(out, OrderCells(order), widths);
    for (const std::string& note : FigureNotes(figure, language)) out << WordsOf(language).note << ": " << note << "\n";
  }
  return out.str();
}

std::string OptionalData(const std::optional<double>& value, const char* none) {
  return value ? FiniteData(*value, none) : none;
}

// An order's numbers in full for CSV and JSON, column by column; `none`
// stands for a number the order has not.
OrderCellTexts DataValues(const OrderNumbers& order, const char* none) {
  const auto exact = [&](double ExactNumbers::*field) {
    return order.exact ? FiniteData((*order.exact).*field, none) : std::string(none);
  };
  return {std::to_string(order.order),           std::to_string(order.segments),
          std::isfinite(order.segmentLength) ? ShortestFloatText(order.segmentLength) : none,
          FiniteData(order.perimeter, none),     FiniteData(order.area, none), OptionalData(order.perimeterRatio, none),
          OptionalData(order.areaRatio, none),    exact(&ExactNumbers::segmentLength),
          exact(&ExactNumbers::perimeter),       exact(&ExactNumbers::area)};
}

std::string NotesOfOrder(const FigureNumbers& figure, int order, Language language) {
  std::string notes;
  for (const LengthDeparture& departure : figure.departures) {
    if (departure.order == order) notes += (notes.empty() ? "" : "; ") + DepartureNote(departure, figure.span, language);
  }
  for (const DrawnDeparture& departure : figure.drawnDepartures) {
    if (departure.order == order) notes += (notes.empty() ? "" : "; ") + DrawnDepartureNote(departure, language);
  }
  return notes;
}

std::string CsvQuoted(const std::string& text) {
  std::string quoted = "\"";
  for (const char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

std::string CsvTable(const std::vector<FigureNumbers>& figures, Language language) {
  std::ostringstream out;
  out << CsvHeader();
  for (const FigureNumbers& figure : figures) {
    const std::string limit =
        figure.areaLimit ? figure.areaLimit->fraction.value_or(DataNumber(figure.areaLimit->ofOrder1)) : "";
    for (const OrderNumbers& order : figure.orders) {
      const std::string note = NotesOfOrder(figure, order.order, language);
      const OrderCellTexts values = DataValues(order, "");
      out << figure.figure;
      for (int i = 0; i < kDrawnCellCount; ++i) out << ',' << values[static_cast<std::size_t>(i)];
      out << ',' << figure.baseSegments << ',' << FiniteData(figure.span, "") << ',' << figure.dimensionFormula << ','
          << FiniteData(figure.dimension, "", "%.10g") << ',' << (note.empty() ? "" : CsvQuoted(note));
      for (int i = kDrawnCellCount; i < kOrderCellCount; ++i) out << ',' << values[static_cast<std::size_t>(i)];
      out << ',' << CsvQuoted(FigureNameOf(figure, Language::kSpanish)) << ','
          << CsvQuoted(FigureNameOf(figure, Language::kEnglish)) << ','
          << figure.perimeterFactorFraction.value_or(std::isfinite(figure.perimeterFactor) ? DataNumber(figure.perimeterFactor) : "")
          << ',' << limit << "\n";
    }
  }
  return out.str();
}

void WriteJsonOrder(std::ostream& out, const OrderNumbers& order) {
  const auto values = DataValues(order, "null");
  out << "        {";
  for (int i = 0; i < kDrawnCellCount; ++i) {
    out << (i == 0 ? "" : ", ") << '"' << kNumberColumns[static_cast<std::size_t>(i)].key
        << "\": " << values[static_cast<std::size_t>(i)];
  }
  out << ", \"exact\": ";
  if (!order.exact) {
    out << "null}";
    return;
  }
  constexpr std::size_t kPrefix = 6;  // "exact_"
  for (int i = kDrawnCellCount; i < kOrderCellCount; ++i) {
    out << (i == kDrawnCellCount ? "{" : ", ") << '"'
        << std::string(kNumberColumns[static_cast<std::size_t>(i)].key).substr(kPrefix)
        << "\": " << values[static_cast<std::size_t>(i)];
  }
  out << "}}";
}

std::string JsonOptional(const std::optional<std::string>& text) { return text ? JsonQuoted(*text) : "null"; }

void WriteJsonLaws(std::ostream& out, const FigureNumbers& figure) {
  out << ",\n      \"name\": {\"es\": " << JsonQuoted(FigureNameOf(figure, Language::kSpanish))
      << ", \"en\": " << JsonQuoted(FigureNameOf(figure, Language::kEnglish)) << "}"
      << ",\n      \"perimeter_factor\": {\"fraction\": " << JsonOptional(figure.perimeterFactorFraction)
      << ", \"value\": " << FiniteData(figure.perimeterFactor, "null", "%.10g") << "}"
      << ",\n      \"area_limit\": ";
  if (figure.areaLimit) {
    out << "{\"value\": " << FiniteData(figure.areaLimit->value, "null", "%.10g")
        << ", \"of_order_1\": " << JsonOptional(figure.areaLimit->fraction)
        << ", \"of_order_1_value\": " << FiniteData(figure.areaLimit->ofOrder1, "null", "%.10g")
        << ", \"ratio\": " << FiniteData(figure.areaLimit->ratio, "null", "%.10g") << "}";
  } else {
    out << "null";
  }
  out << ",\n      \"terms\": {\"segments\": " << JsonQuoted("N = " + figure.segmentsTerm)
      << ", \"perimeter\": " << (figure.perimeterTerm.empty() ? "null" : JsonQuoted("P = " + figure.perimeterTerm))
      << ", \"area\": "
      << (figure.areaTerm.empty() ? "null" : JsonQuoted("A = " + figure.areaTerm)) << "}";
}

void WriteJsonFigure(std::ostream& out, const FigureNumbers& figure, Language language) {
  out << "    {\n      \"figure\": " << figure.figure << ",\n      \"sides\": " << figure.sides
      << ",\n      \"base_segments\": " << figure.baseSegments << ",\n      \"span\": " << FiniteData(figure.span, "null")
      << ",\n      \"dimension\": {\"formula\": \"" << figure.dimensionFormula
      << "\", \"value\": " << FiniteData(figure.dimension, "null", "%.10g") << "}";
  WriteJsonLaws(out, figure);
  out << ",\n      \"orders\": [\n";
  for (const OrderNumbers& order : figure.orders) {
    WriteJsonOrder(out, order);
    out << (&order == &figure.orders.back() ? "\n" : ",\n");
  }
  out << "      ],\n      \"notes\": [";
  const std::vector<std::string> notes = FigureNotes(figure, language);
  for (const std::string& note : notes) out << (&note == &notes.front() ? "" : ", ") << JsonQuoted(note);
  out << "]\n    }";
}

std::string JsonTable(const std::vector<FigureNumbers>& figures, Language language) {
  std::ostringstream out;
  out << "{\n  \"figures\": [\n";
  for (const FigureNumbers& figure : figures) {
    WriteJsonFigure(out, figure, language);
    out << (&figure == &figures.back() ? "\n" : ",\n");
  }
  out << "  ]\n}\n";
  return out.str();
}

}  // namespace

std::string_view HeadingWords(const NumberColumn& column, Language language) {
  std::string key = std::string("table.") + column.key;
  std::replace(key.begin(), key.end(), '_', '-');
  return TextOf(language, key);
}

std::string ColumnHeading(const NumberColumn& column, Language language) {
  std::string heading(HeadingWords(column, language));
  if (column.unit[0] != '\0') heading += std::string(" (") + column.unit + ")";
  return heading;
}

std::string NumberColumnsJson() {
  std::string json = "[";
  for (const NumberColumn& column : kNumberColumns) {
    if (json.size() > 1) json += ", ";
    json += "{\"key\": " + JsonQuoted(column.key);
    for (const Language language : Languages()) {
      json += ", " + JsonQuoted(std::string(CodeOf(language))) + ": " +
              JsonQuoted(OneLine(std::string(HeadingWords(column, language))));
    }
    json += ", \"unit\": " + JsonQuoted(column.unit) + "}";
  }
  return json + "]";
}

OrderCellTexts OrderCells(const OrderNumbers& numbers) {
  const auto exact = [&](const char* format, double ExactNumbers::*field) {
    return numbers.exact ? Printed(format, (*numbers.exact).*field) : std::string("-");
  };
  return {std::to_string(numbers.order),
          std::to_string(numbers.segments),
          ShortestFloatText(numbers.segmentLength),
          Printed("%.2f", numbers.perimeter),
          Printed("%.1f", numbers.area),
          RatioCell(numbers.perimeterRatio),
          RatioCell(numbers.areaRatio),
          exact("%.4f", &ExactNumbers::segmentLength),
          exact("%.2f", &ExactNumbers::perimeter),
          exact("%.1f", &ExactNumbers::area)};
}

// "?" where the base model has no dimension (no segments, or no span).
std::string DimensionText(double dimension) { return std::isfinite(dimension) ? Printed("%.4f", dimension) : "?"; }

// How an order's size compares with the others: by the lengths' sizes, since
// a negative length draws the order as large, turned half round; and no
// share at all where the order before has no size.
std::string DepartureNote(const LengthDeparture& departure, double span, Language language) {
  const LessonWords& words = WordsOf(language);
  const double length = departure.length, expected = departure.expected;
  const std::string order = std::to_string(departure.order), given = ShortestFloatText(departure.length),
                    previous = ShortestFloatText(departure.previous), spanText = Printed("%.4g", span),
                    about = Printed("%.3g", expected);
  const auto filled = [&](const char* pattern, std::string share, std::string comparison) {
    return Filled(pattern, {{"order", order},
                            {"length", given},
                            {"previous", previous},
                            {"span", spanText},
                            {"expected", about},
                            {"share", std::move(share)},
                            {"comparison", std::move(comparison)}});
  };
  if (expected == 0) return filled(words.lengthAfterNothing, "", "");
  if ((length < 0) != (expected < 0) && length != 0) return filled(words.lengthTurned, "", "");
  const double larger = (std::abs(length) / std::abs(expected) - 1) * 100;
  return filled(words.lengthDeparture, Printed("%.0f", std::abs(larger)), larger > 0 ? words.larger : words.smaller);
}

std::string DrawnDepartureNote(const DrawnDeparture& departure, Language language) {
  const LessonWords& words = WordsOf(language);
  const std::string why =
      departure.farLength
          ? Filled(words.farLength, {{"length", ShortestFloatText(departure.length)}})
          : Filled(words.roundedLengths,
                   {{"length", ShortestFloatText(departure.length)}, {"exact", Printed("%.4g", departure.exactLength)}});
  const char* format = departure.area ? "%.1f" : "%.2f";
  return Filled(words.drawnDeparture, {{"order", std::to_string(departure.order)},
                                       {"quantity", departure.area ? words.area : words.perimeter},
                                       {"drawn", Printed(format, departure.drawn)},
                                       {"share", ShareText(departure.drawn, departure.exact)},
                                       {"comparison", departure.drawn > departure.exact ? words.larger : words.smaller},
                                       {"exact", Printed(format, departure.exact)},
                                       {"reason", why}});
}

std::vector<std::string> FigureNotes(const FigureNumbers& figure, Language language) {
  std::vector<std::string> notes;
  for (const LengthDeparture& departure : figure.departures) notes.push_back(DepartureNote(departure, figure.span, language));
  for (const DrawnDeparture& departure : figure.drawnDepartures) notes.push_back(DrawnDepartureNote(departure, language));
  if (figure.firstUnmeasuredOrder) {
    notes.push_back(Filled(WordsOf(language).unmeasured, {{"order", std::to_string(*figure.firstUnmeasuredOrder)},
                                                          {"segments", std::to_string(kMostSegmentsToMeasure)}}));
  }
  return notes;
}

std::string PerimeterFactorText(const FigureNumbers& figure) {
  if (!std::isfinite(figure.perimeterFactor)) return "?";
  const std::string value = Printed("%.4f", figure.perimeterFactor);
  return figure.perimeterFactorFraction ? *figure.perimeterFactorFraction + " (" + value + ")" : value;
}

std::string AreaLimitText(const FigureNumbers& figure, Language language) {
  const LessonWords& words = WordsOf(language);
  if (!figure.areaLimit) return words.areaUnbounded;
  const AreaLimit& limit = *figure.areaLimit;
  if (figure.areaTerm == "A1") return words.areaConstant;
  return Filled(words.areaLimit, {{"limit", Printed("%.1f", limit.value)},
                                  {"ratio", limit.fraction.value_or(Printed("%.4f", limit.ofOrder1))}});
}

std::string FigureNameOf(const FigureNumbers& figure, Language language) {
  return FigureName(WordsOf(language), figure.figure, figure.builtIn, figure.sides, figure.baseSegments);
}

std::string NumbersTable(const std::vector<FigureNumbers>& figures, TableFormat format,
                         std::optional<Language> language) {
  switch (format) {
    // Data for programs: the same in every language, names in both.
    case TableFormat::kCsv:
      return CsvTable(figures, Language::kEnglish);
    case TableFormat::kJson:
      return JsonTable(figures, Language::kEnglish);
    case TableFormat::kText:
      break;
  }
  return TextTable(figures, language);
}

}  // namespace fractales
