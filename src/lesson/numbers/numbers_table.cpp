/*
 * Writes the figures' numbers as a text table, CSV or JSON, with NumbersTable choosing the writer.
 * Text and JSON first build one LessonDocument per figure and take names, laws, notes and
 * questions from it; CSV works from the figures directly, a row for each order. CSV and JSON share
 * DataValues, which lists an order's numbers in the order of kNumberColumns, so the column list,
 * the headings and the values must be changed together. The functions at the end give the column
 * headings and figure names to other callers as well.
 */
#include "lesson/numbers/numbers_table.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "base/text.h"
#include "lesson/numbers/lesson_document.h"
#include "lesson/numbers/lesson_statements.h"
#include "lesson/numbers/lesson_words.h"
#include "lesson/numbers/number_format.h"
#include "lesson/tracing/loaded_catalogue.h"

namespace fractales {
namespace {

// Spaces between two columns of the text table, on top of the column's width.
constexpr int kColumnGap = 2;

// Seven significant digits: as many as single precision carries.
std::string DataNumber(double value) { return Printed("%.7g", value); }

// A figure of a catalogue file can make a number that is none (a ratio to a
// side of length 0, the dimension of one segment): JSON and CSV have no word
// for infinity, so it is written as `none`, like a ratio the first order lacks.
std::string FiniteData(double value, const char* none, const char* format = "%.7g") {
  // The caller's `none` suits its format: an empty cell in CSV, null in JSON.
  return std::isfinite(value) ? Printed(format, value) : none;
}

// Headings may hold line breaks, which would split a table's heading row.
std::string OneLine(std::string heading) {
  std::replace(heading.begin(), heading.end(), '\n', ' ');
  return heading;
}

// Characters, not bytes, for lining up headings in Spanish.
std::size_t Width(const std::string& text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    // In UTF-8 every byte of a character after its first has the form 10xxxxxx. Leaving those out
    // makes "área" four wide, though it takes five bytes.
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// Every figure's document, the answer key of all its orders; with the
// catalogue, its base model and its measured dimension too.
std::vector<LessonDocument> Documents(const std::vector<FigureNumbers>& figures, Language language,
                                      const FigureCatalogue* catalogue) {
  // One document per figure and in the same order; JsonTable pairs the two lists by index.
  std::vector<LessonDocument> documents;
  for (const FigureNumbers& figure : figures) {
    DocumentRequest request;
    request.figure = figure.figure;
    request.language = language;
    // The catalogue is indexed by the figure's own number, not by its place in `figures`, so it
    // must have a slot for that number. Without a catalogue the document gets a null record.
    const Figure* record = catalogue ? &catalogue->figures[static_cast<std::size_t>(figure.figure)] : nullptr;
    documents.push_back(LessonDocumentOf(figure, record, request));
  }
  return documents;
}

using Cells = std::vector<std::string>;

// The keys with spaces, as the table always had them; or the headings of
// the language asked for, with their units.
Cells TextHeadings(const LessonDocument& document, bool asked) {
  Cells headings;
  for (const DocumentColumn& column : document.columns) {
    std::string heading = column.key;
    // `asked` tells whether a language was named at all: asking for English gives the English
    // headings and units, asking for none gives the bare keys, so segment_length would read
    // "segment length".
    if (asked) {
      heading = OneLine(column.heading) + (column.unit.empty() ? "" : " (" + column.unit + ")");
    } else {
      std::replace(heading.begin(), heading.end(), '_', ' ');
    }
    headings.push_back(heading);
  }
  return headings;
}

// Each column as wide as its heading or its widest cell, over all figures,
// so that the figures' tables line up with each other.
std::vector<std::size_t> TextColumnWidths(const std::vector<LessonDocument>& documents, const Cells& headings) {
  std::vector<std::size_t> widths;
  for (const std::string& heading : headings) widths.push_back(Width(heading));
  for (const LessonDocument& document : documents) {
    for (const DocumentRow& row : document.rows) {
      // Stops at the shorter of the two, so a row with fewer cells than headings is allowed.
      for (std::size_t i = 0; i < widths.size() && i < row.cells.size(); ++i) {
        widths[i] = std::max(widths[i], Width(row.cells[i]));
      }
    }
  }
  return widths;
}

void WriteTextRow(std::ostream& out, const Cells& cells, const std::vector<std::size_t>& widths) {
  for (std::size_t i = 0; i < cells.size(); ++i) {
    // Cells are aligned to the right, and the gap goes in front of each but the first. `widths`
    // must have an entry for every cell.
    const std::size_t width = widths[i] + (i == 0 ? 0 : kColumnGap);
    // The min keeps the unsigned subtraction from wrapping round to a huge count of spaces when a
    // cell is wider than its column.
    out << std::string(width - std::min(width, Width(cells[i])), ' ') << cells[i];
  }
  out << "\n";
}

void WriteTextFigure(std::ostream& out, const LessonDocument& document, const Cells& headings,
                     const std::vector<std::size_t>& widths) {
  const std::string nameLabel(TextOf(document.language, "lesson.name-label"));
  out << document.summary << "\n"
      << Labelled(document.language, nameLabel, document.name) << "\n";
  // Laws and answers are phrases that carry raised and lowered scripts; PlainText makes them fit
  // for a plain stream.
  for (const DocumentLaw& law : document.laws) out << PlainText(law.line) << "\n";
  WriteTextRow(out, headings, widths);
  for (const DocumentRow& row : document.rows) WriteTextRow(out, row.cells, widths);
  for (const std::string& line : document.noteLines) out << line << "\n";
  out << document.questionsHeading << "\n";
  for (const DocumentQuestion& question : document.questions) {
    out << question.text << "\n";
    for (const Phrase& line : question.answer) out << "→ " << PlainText(line) << "\n";
  }
}

std::string TextTable(const std::vector<FigureNumbers>& figures, std::optional<Language> asked,
                      const FigureCatalogue* catalogue) {
  const std::vector<LessonDocument> documents = Documents(figures, asked.value_or(Language::kEnglish), catalogue);
  // Needed before the call to front(), which an empty list does not allow.
  if (documents.empty()) return "";
  // The first document's columns head every figure's table, so all documents must have the same
  // columns.
  const Cells headings = TextHeadings(documents.front(), asked.has_value());
  const std::vector<std::size_t> widths = TextColumnWidths(documents, headings);
  std::ostringstream out;
  for (const LessonDocument& document : documents) {
    // Compares addresses to put a blank line between figures but not before the first; the loop
    // must go by reference for this to work.
    if (&document != &documents.front()) out << "\n";
    WriteTextFigure(out, document, headings, widths);
  }
  return out.str();
}

std::string OptionalData(const std::optional<double>& value, const char* none) {
  return value ? FiniteData(*value, none) : none;
}

using OrderCellTexts = std::array<std::string, kOrderCellCount>;

// An order's numbers in full for CSV and JSON, column by column; `none`
// stands for a number the order has not.
OrderCellTexts DataValues(const OrderNumbers& order, const char* none) {
  // Takes one field of the exact numbers by pointer to member, so the check for an order without
  // them is written once.
  const auto exact = [&](double ExactNumbers::*field) {
    return order.exact ? FiniteData((*order.exact).*field, none) : std::string(none);
  };
  // Drawn numbers come first and exact ones last, which lets the writers split the list at
  // kDrawnCellCount. The segment length is written by ShortestFloatText, the other measures with
  // seven digits.
  return {std::to_string(order.order),           std::to_string(order.segments),
          std::isfinite(order.segmentLength) ? ShortestFloatText(order.segmentLength) : none,
          FiniteData(order.perimeter, none),     FiniteData(order.area, none), OptionalData(order.perimeterRatio, none),
          OptionalData(order.areaRatio, none),    exact(&ExactNumbers::segmentLength),
          exact(&ExactNumbers::perimeter),       exact(&ExactNumbers::area)};
}

std::string CsvQuoted(const std::string& text) {
  std::string quoted = "\"";
  // Inside a quoted CSV field a quote is written twice: 5" becomes "5""" with the outer quotes.
  for (const char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

// The exact walk's shape, after the columns of the numbers.
constexpr const char* kShapeCsvColumns = ",simple,overlaps,touches,distinct_segments,visible_length,shoelace_area";

const char* Flag(bool value) { return value ? "true" : "false"; }

std::string CsvShape(const OrderNumbers& order) {
  if (!order.exact) return ",,,,,";
  const ExactNumbers& exact = *order.exact;
  return std::string(",") + Flag(exact.simple) + ',' + Flag(exact.overlaps) + ',' + Flag(exact.touches) + ',' +
         std::to_string(exact.distinctSegments) + ',' + FiniteData(exact.visibleLength, "") + ',' +
         FiniteData(exact.shoelaceArea, "");
}

// CsvTable writes its cells in exactly this sequence: drawn numbers, the figure's own data, the
// note, exact numbers, names, laws, shape. A column added here needs its cell at the same place
// there, or all later cells shift under wrong headings.
std::string CsvHeader() {
  std::string header = "figure";
  for (int i = 0; i < kDrawnCellCount; ++i) header += std::string(",") + kNumberColumns[static_cast<std::size_t>(i)].key;
  header += ",base_segments,span,dimension_formula,dimension,note";
  for (int i = kDrawnCellCount; i < kOrderCellCount; ++i) {
    header += std::string(",") + kNumberColumns[static_cast<std::size_t>(i)].key;
  }
  // The figure's name in every language, a column name_CODE each.
  for (const Language language : Languages()) header += ",name_" + std::string(CodeOf(language));
  return header + ",perimeter_factor,area_limit_of_order_1" + kShapeCsvColumns + "\n";
}

std::string DimensionFormula(const FigureNumbers& figure) {
  // Follows DimensionValue, so that the formula and its value are either both given or both empty.
  return DimensionValue(figure) ? figure.dimensionFormula : "";
}

std::string CsvTable(const std::vector<FigureNumbers>& figures, Language language) {
  std::ostringstream out;
  out << CsvHeader();
  for (const FigureNumbers& figure : figures) {
    // The limit as a multiple of order 1's area: the fraction where one is known, such as 8/5,
    // else the decimal number. Like the dimension it belongs to the figure, so it is worked out
    // once and repeated on each of its rows.
    const std::string limit =
        figure.areaLimit ? figure.areaLimit->fraction.value_or(DataNumber(figure.areaLimit->ofOrder1)) : "";
    const std::optional<double> dimension = DimensionValue(figure);
    for (const OrderNumbers& order : figure.orders) {
      std::string note;
      for (const std::string& each : OrderNotesOf(figure, order.order, language)) {
        // Several notes of one order share a single cell, joined by the language's clause
        // separator.
        note += (note.empty() ? "" : WordsOf(language).clauseSeparator) + each;
      }
      const OrderCellTexts values = DataValues(order, "");
      out << figure.figure;
      for (int i = 0; i < kDrawnCellCount; ++i) out << ',' << values[static_cast<std::size_t>(i)];
      // The note and the names are quoted because they are free text that may hold commas or
      // quotes.
      out << ',' << figure.baseSegments << ',' << FiniteData(figure.span, "") << ',' << DimensionFormula(figure) << ','
          << (dimension ? Printed("%.10g", *dimension) : "") << ',' << (note.empty() ? "" : CsvQuoted(note));
      for (int i = kDrawnCellCount; i < kOrderCellCount; ++i) out << ',' << values[static_cast<std::size_t>(i)];
      for (const Language each : Languages()) out << ',' << CsvQuoted(FigureNameOf(figure, each));
      // A fraction such as 4/3 is preferred here too; a factor that is not finite and has no
      // fraction leaves the cell empty.
      out << ',' << figure.perimeterFactorFraction.value_or(std::isfinite(figure.perimeterFactor) ? DataNumber(figure.perimeterFactor) : "")
          << ',' << limit << CsvShape(order) << "\n";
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
    // Closes the order's object itself. An order without exact numbers has no shape either, so the
    // keys from "simple" on are left out, not set to null.
    out << "null}";
    return;
  }
  // The exact numbers sit in an object named "exact", so their keys drop that prefix: exact_area
  // becomes "area". Every column from kDrawnCellCount on must have a key that begins with it.
  constexpr std::size_t kPrefix = 6;  // "exact_"
  for (int i = kDrawnCellCount; i < kOrderCellCount; ++i) {
    out << (i == kDrawnCellCount ? "{" : ", ") << '"'
        << std::string(kNumberColumns[static_cast<std::size_t>(i)].key).substr(kPrefix)
        << "\": " << values[static_cast<std::size_t>(i)];
  }
  // The exact walk's shape; its shoelace sum only where it is not the area.
  const ExactNumbers& exact = *order.exact;
  out << "}, \"simple\": " << Flag(exact.simple) << ", \"overlaps\": " << Flag(exact.overlaps)
      << ", \"touches\": " << Flag(exact.touches) << ", \"distinct_segments\": " << exact.distinctSegments
      << ", \"visible_length\": " << FiniteData(exact.visibleLength, "null");
  // Readers of the JSON must expect this key to be missing; the CSV has the column for every
  // order.
  if (exact.overlaps) out << ", \"shoelace_area\": " << FiniteData(exact.shoelaceArea, "null");
  out << "}";
}

std::string JsonOptional(const std::optional<std::string>& text) { return text ? JsonQuoted(*text) : "null"; }

// An empty term means that no law is known, which null says more clearly than an empty string.
std::string JsonTerm(const Phrase& term) { return term.Empty() ? "null" : JsonQuoted(PlainText(term)); }

// Continues the object that WriteJsonFigure has opened: it starts with a comma and leaves the
// object open for the keys that follow.
void WriteJsonLaws(std::ostream& out, const FigureNumbers& figure, const LessonDocument& document) {
  out << ",\n      \"name\": " << JsonQuoted(document.name)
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
  out << ",\n      \"terms\": {\"segments\": " << JsonTerm(SegmentsTerm(figure))
      << ", \"perimeter\": " << JsonTerm(PerimeterTerm(figure, document.language))
      << ", \"area\": " << JsonTerm(AreaTerm(figure, document.language)) << "}";
}

void WriteJsonFigure(std::ostream& out, const FigureNumbers& figure, const LessonDocument& document) {
  // Decides between an object and null for the whole "dimension" key, so a formula never appears
  // without its value.
  const std::optional<double> dimension = DimensionValue(figure);
  out << "    {\n      \"figure\": " << figure.figure << ",\n      \"sides\": " << figure.sides
      << ",\n      \"base_segments\": " << figure.baseSegments << ",\n      \"span\": " << FiniteData(figure.span, "null")
      << ",\n      \"dimension\": ";
  if (dimension) {
    out << "{\"formula\": \"" << figure.dimensionFormula << "\", \"value\": " << Printed("%.10g", *dimension)
        << ", \"upper_bound\": " << Flag(figure.dimensionIsUpperBound) << "}";
  } else {
    out << "null";
  }
  WriteJsonLaws(out, figure, document);
  const auto orderOrNull = [](const std::optional<int>& order) { return order ? std::to_string(*order) : "null"; };
  out << ",\n      \"first_overlap_order\": " << orderOrNull(figure.firstOverlapOrder)
      << ",\n      \"first_touch_order\": " << orderOrNull(figure.firstTouchOrder)
      << ",\n      \"visible_length_factor\": " << OptionalData(figure.visibleLengthFactor, "null");
  out << ",\n      \"orders\": [\n";
  for (const OrderNumbers& order : figure.orders) {
    WriteJsonOrder(out, order);
    // JSON allows no comma after the last element. The test compares addresses, so `order` must
    // stay a reference into figure.orders; a copy would never match.
    out << (&order == &figure.orders.back() ? "\n" : ",\n");
  }
  out << "      ],\n      \"notes\": [";
  for (const std::string& note : document.notes) out << (&note == &document.notes.front() ? "" : ", ") << JsonQuoted(note);
  // The whole lesson document is nested in the figure, after the plain data, for readers that show
  // the lesson as well as its numbers.
  out << "],\n      \"document\": " << LessonDocumentJson(document) << "\n    }";
}

std::string JsonTable(const std::vector<FigureNumbers>& figures, Language language, const FigureCatalogue* catalogue) {
  const std::vector<LessonDocument> documents = Documents(figures, language, catalogue);
  std::ostringstream out;
  out << "{\n  \"language\": " << JsonQuoted(CodeOf(language)) << ",\n  \"figures\": [\n";
  for (std::size_t i = 0; i < figures.size(); ++i) {
    // Each figure goes with the document at the same index, which Documents guarantees.
    WriteJsonFigure(out, figures[i], documents[i]);
    out << (i + 1 == figures.size() ? "\n" : ",\n");
  }
  out << "  ]\n}\n";
  return out.str();
}

}  // namespace

std::string_view HeadingWords(const NumberColumn& column, Language language) {
  std::string key = std::string("table.") + column.key;
  // Column keys use underscores and the language files hyphens: segment_length is looked up as
  // table.segment-length.
  std::replace(key.begin(), key.end(), '_', '-');
  return TextOf(language, key);
}

std::string ColumnHeading(const NumberColumn& column, Language language) {
  std::string heading(HeadingWords(column, language));
  // A column without a unit must have an empty string there, not a null pointer, since its first
  // character is read. Line breaks in the heading are kept here.
  if (column.unit[0] != '\0') heading += std::string(" (") + column.unit + ")";
  return heading;
}

// One object per column with its key, its heading under each language's code, and its unit, in the
// order of kNumberColumns. The headings are put on one line.
std::string NumberColumnsJson() {
  std::string json = "[";
  for (const NumberColumn& column : kNumberColumns) {
    // A length above 1 means that something already follows the opening bracket, so a comma is
    // due.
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

std::string FigureNameOf(const FigureNumbers& figure, Language language) {
  // A figure whose builtIn flag is off gets a description made from its sides and base segments
  // instead of a name.
  return FigureName(WordsOf(language), figure.figure, figure.builtIn, figure.sides, figure.baseSegments);
}

std::string NumbersTable(const std::vector<FigureNumbers>& figures, TableFormat format,
                         std::optional<Language> language, const FigureCatalogue* catalogue) {
  const Language chosen = language.value_or(Language::kEnglish);
  switch (format) {
    // Data for a spreadsheet: the same in every language, the names in all.
    case TableFormat::kCsv:
      // The requested language is ignored, so the notes too are in English whatever was asked for.
      return CsvTable(figures, Language::kEnglish);
    case TableFormat::kJson:
      return JsonTable(figures, chosen, catalogue);
    case TableFormat::kText:
      break;
  }
  // Passes the optional itself, not `chosen`: TextTable has to tell "no language" from "English",
  // as only the first prints the keys as headings.
  return TextTable(figures, language, catalogue);
}

}  // namespace fractales
