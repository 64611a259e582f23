#pragma once
// Numbers as a language writes them: its decimal separator (a comma in
// Spanish) and its grouping of the whole part's digits in threes ("786 432"),
// both read from the language's file (number.* keys), so that a new language
// brings its own rules as data. Every number the lesson shows is written here.

#include <cstdint>
#include <string>

#include "program/language.h"

namespace fractales {

struct NumberStyle {
  std::string decimal = ".";
  std::string group = " ";
  int groupFrom = 5;  // the fewest whole digits that are grouped
};

NumberStyle NumberStyleOf(Language language);

// `value` with `decimals` digits after the separator; "-" for no number.
std::string Fixed(double value, int decimals, const NumberStyle& style);
// A whole number, grouped.
std::string Whole(std::int64_t value, const NumberStyle& style);
// To `significant` significant figures, in fixed notation ("0.53", "48").
std::string Significant(double value, int significant, const NumberStyle& style);
// `value` by a printf `format` ("%.7g"), as data files write it: no
// language's separators.
std::string Printed(const char* format, double value);

}  // namespace fractales
