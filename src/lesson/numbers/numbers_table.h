#pragma once
// The numbers of the figures as `fractales render --table` writes them:
// aligned text for a terminal, CSV for a spreadsheet (a header row, a dot as
// decimal point) and JSON for programs; the drawn numbers, the exact ones
// beside them, the figure's name, laws and notes.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "lesson/numbers/figure_numbers.h"
#include "program/language.h"

namespace fractales {

enum class TableFormat { kText, kCsv, kJson };

// The cells of one order as the text table, the worksheet and the page show
// them: order, segments, segment length, perimeter, area, the two ratios
// ("-" for the first order), then the exact segment length, perimeter and
// area ("-" where there are none).
inline constexpr int kDrawnCellCount = 7;
inline constexpr int kOrderCellCount = 10;

// A column of an order's numbers: its key in CSV and JSON (and, with spaces
// for the underscores, its heading in the text table) and its unit. Its
// heading on the worksheet and the page is the language files' table.KEY
// (hyphens for the underscores; '\n' where a narrow cell breaks it). The
// exact columns' JSON keys are inside "exact", without "exact_".
struct NumberColumn {
  const char* key;
  const char* unit;  // "" for counts and ratios
};
inline constexpr std::array<NumberColumn, kOrderCellCount> kNumberColumns{{
    {"order", ""},
    {"segments", ""},
    {"segment_length", "px"},
    {"perimeter", "px"},
    {"area", "px²"},
    {"perimeter_ratio", ""},
    {"area_ratio", ""},
    {"exact_segment_length", "px"},
    {"exact_perimeter", "px"},
    {"exact_area", "px²"},
}};

// A column's heading in `language`, as the language file has it.
std::string_view HeadingWords(const NumberColumn& column, Language language);
// The same with its unit in brackets.
std::string ColumnHeading(const NumberColumn& column, Language language);

// The columns as JSON, for the page: [{"key": ..., "es": ..., "en": ...,
// "unit": ...}, ...], a heading for each language's code, on one line.
std::string NumberColumnsJson();

using OrderCellTexts = std::array<std::string, kOrderCellCount>;
OrderCellTexts OrderCells(const OrderNumbers& numbers);

// "1.2619"; "—" where there is none (a span of 1 or less).
std::string DimensionText(const std::optional<double>& dimension);

// The note on a side length that departs from previous / span.
std::string DepartureNote(const LengthDeparture& departure, double span, Language language = Language::kEnglish);
// The note on a drawn number that departs from the exact one.
std::string DrawnDepartureNote(const DrawnDeparture& departure, Language language = Language::kEnglish);
// Every note of a figure, length departures first.
std::vector<std::string> FigureNotes(const FigureNumbers& figure, Language language = Language::kEnglish);

// The laws in words: "the perimeter is multiplied by 4/3 (1.3333) ...".
std::string PerimeterFactorText(const FigureNumbers& figure);
std::string AreaLimitText(const FigureNumbers& figure, Language language);

std::string FigureNameOf(const FigureNumbers& figure, Language language);

// The text table's words and notes are English unless a language is asked
// for, and then its headings are that language's too; CSV and JSON, data for
// programs, are the same in every language (the names in both).
std::string NumbersTable(const std::vector<FigureNumbers>& figures, TableFormat format,
                         std::optional<Language> language = std::nullopt);

}  // namespace fractales
