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
std::array<std::string, kOrderCellCount> OrderCells(const OrderNumbers& numbers);

// "1.2619"
std::string DimensionText(double dimension);

// The note on a side length that departs from previous / span, in English.
std::string DepartureNote(const LengthDeparture& departure, double span);

std::string NumbersTable(const std::vector<FigureNumbers>& figures, TableFormat format);

}  // namespace fractales
