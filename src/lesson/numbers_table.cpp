/*
 * Turns the measured numbers of a list of figures into one string, as aligned text, CSV or JSON.
 * NumbersTable picks the writer, and each writer goes through the figures and, within each, its
 * orders. A row is an array of ready-made strings, from OrderCells for text or DataValues for CSV
 * and JSON, paired with kNumberColumns by position alone, so a column added or moved there must be
 * added or moved in both functions. DepartureNote words the notes for all three formats.
 */
#include "lesson/numbers_table.h"

#include "lesson/loaded_catalogue.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "base/text.h"

namespace fractales {
namespace {

// Works on copies of the keys, since CSV and JSON still need them with their underscores.
std::array<std::string, kOrderCellCount> TextHeadings() {
  std::array<std::string, kOrderCellCount> headings;
  for (std::size_t i = 0; i < headings.size(); ++i) {
    headings[i] = kNumberColumns[i].key;
    std::replace(headings[i].begin(), headings[i].end(), '_', ' ');
  }
  return headings;
}
const std::array<std::string, kOrderCellCount> kTextHeadings = TextHeadings();

// A raw line break is not allowed inside a JSON string, so a heading that spans lines is joined
// with spaces.
std::string OneLine(std::string heading) {
  std::replace(heading.begin(), heading.end(), '\n', ' ');
  return heading;
}

// The five names after the order's columns must keep the sequence in which CsvTable writes the
// fields of a row.
std::string CsvHeader() {
  std::string header = "figure";
  for (const NumberColumn& column : kNumberColumns) header += std::string(",") + column.key;
  return header + ",base_segments,span,dimension_formula,dimension,note\n";
}
constexpr int kColumnGap = 2;

// `format` must take exactly one double. Text beyond 63 characters would be cut, as snprintf keeps
// the last byte for the terminator.
std::string Printed(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// Seven significant digits: as many as single precision carries.
std::string DataNumber(double value) { return Printed("%.7g", value); }

std::string RatioCell(const std::optional<double>& ratio) { return ratio ? Printed("%.4f", *ratio) : "-"; }

std::string FigureHeading(const FigureNumbers& figure) {
  std::ostringstream text;
  text << "Figure " << figure.figure << ": " << figure.sides << " sides, base model of " << figure.baseSegments
       << " segments spanning " << Printed("%.4g", figure.span) << "\n"
       << "similarity dimension " << figure.dimensionFormula << " = " << DimensionText(figure.dimension) << "\n";
  return text.str();
}

using ColumnWidths = std::array<std::size_t, kOrderCellCount>;

// Each column as wide as its heading or its widest cell, over all figures,
// so that the figures' tables line up with each other.
ColumnWidths TextColumnWidths(const std::vector<FigureNumbers>& figures) {
  ColumnWidths widths{};
  // Starting from the headings gives every column a width even when no figure has any orders.
  for (std::size_t i = 0; i < widths.size(); ++i) widths[i] = kTextHeadings[i].size();
  for (const FigureNumbers& figure : figures) {
    for (const OrderNumbers& order : figure.orders) {
      const auto cells = OrderCells(order);
      for (std::size_t i = 0; i < widths.size(); ++i) widths[i] = std::max(widths[i], cells[i].size());
    }
  }
  return widths;
}

void WriteTextRow(std::ostream& out, const std::array<std::string, kOrderCellCount>& cells, const ColumnWidths& widths) {
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const std::size_t width = widths[i] + (i == 0 ? 0 : kColumnGap);
    // The subtraction is unsigned, so no cell may be wider than its column: TextColumnWidths
    // measures the same headings and OrderCells strings that are written here. With a width of 5
    // and the gap of 2, the cell "12" gets 5 spaces before it.
    out << std::string(width - cells[i].size(), ' ') << cells[i];
  }
  out << "\n";
}

std::string TextTable(const std::vector<FigureNumbers>& figures) {
  const ColumnWidths widths = TextColumnWidths(figures);
  std::ostringstream out;
  for (const FigureNumbers& figure : figures) {
    // Comparing addresses finds the first figure without a counter; it works because the loop
    // variable is a reference into the vector.
    if (&figure != &figures.front()) out << "\n";
    out << FigureHeading(figure);
    WriteTextRow(out, kTextHeadings, widths);
    for (const OrderNumbers& order : figure.orders) WriteTextRow(out, OrderCells(order), widths);
    for (const LengthDeparture& departure : figure.departures) out << "note: " << DepartureNote(departure, figure.span) << "\n";
    if (figure.firstUnmeasuredOrder) {
      out << "note: orders " << *figure.firstUnmeasuredOrder << " and above take more than " << kMostSegmentsToMeasure
          << " segments and are not measured\n";
    }
  }
  return out.str();
}

// `none` is the empty string for CSV, which leaves the field blank, and "null" for JSON.
std::string OptionalData(const std::optional<double>& value, const char* none) {
  return value ? DataNumber(*value) : none;
}

// An order's numbers in full for CSV and JSON, column by column; `none`
// stands for a ratio the first order has not.
std::array<std::string, kOrderCellCount> DataValues(const OrderNumbers& order, const char* none) {
  return {std::to_string(order.order),           std::to_string(order.segments),
          ShortestFloatText(order.segmentLength), DataNumber(order.perimeter),
          DataNumber(order.area),                OptionalData(order.perimeterRatio, none),
          OptionalData(order.areaRatio, none)};
}

// Gives the first departure recorded for the order, or an empty string, since a CSV row has a
// single note field.
std::string NoteOfOrder(const FigureNumbers& figure, int order) {
  for (const LengthDeparture& departure : figure.departures) {
    if (departure.order == order) return DepartureNote(departure, figure.span);
  }
  return {};
}

std::string CsvTable(const std::vector<FigureNumbers>& figures) {
  std::ostringstream out;
  out << CsvHeader();
  for (const FigureNumbers& figure : figures) {
    for (const OrderNumbers& order : figure.orders) {
      const std::string note = NoteOfOrder(figure, order.order);
      out << figure.figure;
      for (const std::string& value : DataValues(order, "")) out << ',' << value;
      // The note is quoted because its wording contains a comma, which would otherwise split the
      // field. The formula is written bare, so it must not contain one.
      out << ',' << figure.baseSegments << ',' << DataNumber(figure.span) << ',' << figure.dimensionFormula << ','
          << Printed("%.10g", figure.dimension) << ',' << (note.empty() ? "" : "\"" + note + "\"") << "\n";
    }
  }
  return out.str();
}

// Values go out without quotes, so each must already be a JSON number or null.
void WriteJsonOrder(std::ostream& out, const OrderNumbers& order) {
  const auto values = DataValues(order, "null");
  out << "        {";
  for (std::size_t i = 0; i < values.size(); ++i) {
    out << (i == 0 ? "" : ", ") << '"' << kNumberColumns[i].key << "\": " << values[i];
  }
  out << "}";
}

void WriteJsonFigure(std::ostream& out, const FigureNumbers& figure) {
  out << "    {\n      \"figure\": " << figure.figure << ",\n      \"sides\": " << figure.sides
      << ",\n      \"base_segments\": " << figure.baseSegments << ",\n      \"span\": " << DataNumber(figure.span)
      << ",\n      \"dimension\": {\"formula\": \"" << figure.dimensionFormula
      << "\", \"value\": " << Printed("%.10g", figure.dimension) << "},\n      \"orders\": [\n";
  for (const OrderNumbers& order : figure.orders) {
    WriteJsonOrder(out, order);
    // JSON allows no comma after the last element. With no orders the loop body never runs, so
    // back() is not called on an empty vector.
    out << (&order == &figure.orders.back() ? "\n" : ",\n");
  }
  out << "      ],\n      \"notes\": [";
  for (const LengthDeparture& departure : figure.departures) {
    out << (&departure == &figure.departures.front() ? "" : ", ") << '"' << DepartureNote(departure, figure.span)
        << '"';
  }
  out << "]\n    }";
}

std::string JsonTable(const std::vector<FigureNumbers>& figures) {
  std::ostringstream out;
  out << "{\n  \"figures\": [\n";
  for (const FigureNumbers& figure : figures) {
    WriteJsonFigure(out, figure);
    out << (&figure == &figures.back() ? "\n" : ",\n");
  }
  out << "  ]\n}\n";
  return out.str();
}

}  // namespace

// Rounded for reading, where DataValues keeps more digits: an area of 12.345678 shows as "12.3"
// here and stays 12.345678 there. TextColumnWidths and TextTable both call this, which keeps
// widths and rows in agreement.
std::array<std::string, kOrderCellCount> OrderCells(const OrderNumbers& numbers) {
  return {std::to_string(numbers.order),        std::to_string(numbers.segments),
          ShortestFloatText(numbers.segmentLength), Printed("%.2f", numbers.perimeter),
          Printed("%.1f", numbers.area),         RatioCell(numbers.perimeterRatio),
          RatioCell(numbers.areaRatio)};
}

std::string NumberColumnsJson() {
  std::string json = "[";
  for (const NumberColumn& column : kNumberColumns) {
    // A size of 1 means only the opening bracket is there, so the first entry gets no comma.
    if (json.size() > 1) json += ", ";
    json += std::string("{\"key\": \"") + column.key + "\", \"es\": \"" + OneLine(column.spanish) +
            "\", \"en\": \"" + OneLine(column.english) + "\"}";
  }
  return json + "]";
}

std::string DimensionText(double dimension) { return Printed("%.4f", dimension); }

std::string DepartureNote(const LengthDeparture& departure, double span) {
  // The signed percentage by which the length differs from the expected one: 3 against an expected
  // 4 gives (0.75 - 1) * 100 = -25, told as "25% smaller". `expected` must not be zero.
  const double larger = (static_cast<double>(departure.length) / departure.expected - 1) * 100;
  std::ostringstream text;
  // The sentence shows `expected` as the result of previous / span but does not work it out, so
  // whoever fills the departure must have set it to that quotient for the same span.
  text << "order " << departure.order << "'s segment length " << ShortestFloatText(departure.length)
       << " is not about " << ShortestFloatText(departure.previous) << " / " << Printed("%.4g", span) << " = "
       << Printed("%.3g", departure.expected) << ", so that order comes out " << Printed("%.0f", std::abs(larger)) << "% " << (larger > 0 ? "larger" : "smaller")
       << " than the others";
  return text.str();
}

std::string NumbersTable(const std::vector<FigureNumbers>& figures, TableFormat format) {
  switch (format) {
    case TableFormat::kCsv:
      return CsvTable(figures);
    case TableFormat::kJson:
      return JsonTable(figures);
    // Text leaves the switch for the return below it, so the function returns a table on every
    // path, even for a value that matches no case.
    case TableFormat::kText:
      break;
  }
  return TextTable(figures);
}

}  // namespace fractales
