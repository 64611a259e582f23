#pragma once
// The numbers of the figures as `fractales render --table` writes them:
// aligned text for a terminal, CSV for a spreadsheet (a header row, a dot as
// decimal point) and JSON for programs; the drawn numbers, the exact ones
// beside them, and the lesson's texts: name, laws, notes, questions.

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

std::string FigureNameOf(const FigureNumbers& figure, Language language);

// Each figure's lesson document (lesson_document.h) as a table: the text
// lines up its columns under their headings; CSV and JSON keep the numbers as
// numbers (a dot as decimal point) beside the document's texts. The words are
// English unless a language is asked for (CSV's always: it is the same in
// every language, the names in both); the text table's headings are then
// that language's and its numbers written by its rules. With the catalogue
// the numbers are of, each document has the figure's base model and its
// measured dimension, as the sheet's.
std::string NumbersTable(const std::vector<FigureNumbers>& figures, TableFormat format,
                         std::optional<Language> language = std::nullopt, const FigureCatalogue* catalogue = nullptr);

}  // namespace fractales
