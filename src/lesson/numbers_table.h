#pragma once
// The numbers of the figures as `fractales render --table` writes them:
// aligned text for a terminal, CSV for a spreadsheet (a header row, a dot as
// decimal point) and JSON for programs.

#include <array>
#include <string>
#include <vector>

#include "lesson/figure_numbers.h"

namespace fractales {

enum class TableFormat { kText, kCsv, kJson };

// The cells of one order as the text table and the worksheet show them:
// order, segments, segment length, perimeter, area, and the two ratios
// ("-" for the first order).
inline constexpr int kOrderCellCount = 7;

// A column of an order's numbers: its key in CSV and JSON (and, with spaces
// for the underscores, its heading in the text table), and its heading in
// Spanish and English on the worksheet and the page ('\n' where a narrow
// cell breaks it).
struct NumberColumn {
  const char* key;
  const char* spanish;
  const char* english;
};
inline constexpr std::array<NumberColumn, kOrderCellCount> kNumberColumns{{
    {"order", "Orden", "Order"},
    {"segments", "Segmentos", "Segments"},
    {"segment_length", "Longitud de\nun segmento", "Length of\na segment"},
    {"perimeter", "Perímetro", "Perimeter"},
    {"area", "Área", "Area"},
    {"perimeter_ratio", "Perímetro /\nanterior", "Perimeter /\nprevious"},
    {"area_ratio", "Área /\nanterior", "Area /\nprevious"},
}};

// The columns as JSON, for the page: [{"key": ..., "es": ..., "en": ...}, ...],
// the headings on one line each.
std::string NumberColumnsJson();
std::array<std::string, kOrderCellCount> OrderCells(const OrderNumbers& numbers);

// "1.2619"
std::string DimensionText(double dimension);

// The note on a side length that departs from previous / span, in English.
std::string DepartureNote(const LengthDeparture& departure, double span);

std::string NumbersTable(const std::vector<FigureNumbers>& figures, TableFormat format);

}  // namespace fractales
