/*
 * Turns numbers into text, in two ways. Fixed and Whole write digits plainly first and then put in
 * the separators of a NumberStyle; Significant works out how many decimals it needs and leaves the
 * writing to Fixed. Printed leaves the style out, for data that programs read.
 */
#include "lesson/numbers/number_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace fractales {
namespace {

// The whole part's digits in threes from the right, where there are enough.
std::string Grouped(std::string_view digits, const NumberStyle& style) {
  // With groupFrom 5, "1234" stays whole while "12345" gets its separator before the third digit,
  // where three are left: "12 345".
  if (static_cast<int>(digits.size()) < style.groupFrom) return std::string(digits);
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += style.group;
    grouped += digits[i];
  }
  return grouped;
}

// A plain "-123.45" as the style writes it.
std::string Styled(std::string_view plain, const NumberStyle& style) {
  std::string out;
  // The sign comes off first, or Grouped would count it as a digit.
  if (!plain.empty() && plain.front() == '-') {
    out = "-";
    plain.remove_prefix(1);
  }
  const std::size_t point = plain.find('.');
  out += Grouped(plain.substr(0, point), style);
  if (point != std::string_view::npos) out += style.decimal + std::string(plain.substr(point + 1));
  return out;
}

}  // namespace

NumberStyle NumberStyleOf(Language language) {
  NumberStyle style;
  style.decimal = std::string(TextOf(language, "number.decimal-point"));
  style.group = std::string(TextOf(language, "number.group-separator"));
  const std::string from(TextOf(language, "number.group-from"));
  style.groupFrom = from.empty() ? 5 : std::atoi(from.c_str());
  if (style.decimal.empty()) style.decimal = ".";
  // No text written here has 1000 whole digits, so this turns grouping off.
  if (style.group.empty()) style.groupFrom = 1000;
  return style;
}

std::string Fixed(double value, int decimals, const NumberStyle& style) {
  if (!std::isfinite(value)) return "-";
  // The largest double has 309 whole digits, which leaves room for 88 decimals beside the sign,
  // the point and the final null; more would be cut off.
  char text[400];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string plain = text;
  // "-0.0" reads as a mistake.
  if (plain.front() == '-' && plain.find_first_not_of("-0.") == std::string::npos) plain.erase(0, 1);
  return Styled(plain, style);
}

std::string Printed(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string Whole(std::int64_t value, const NumberStyle& style) {
  // Negated as unsigned, since the lowest 64-bit value has no positive counterpart in the signed
  // type.
  const std::string digits = std::to_string(value < 0 ? -static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value));
  return (value < 0 ? "-" : "") + Grouped(digits, style);
}

std::string Significant(double value, int significant, const NumberStyle& style) {
  if (!std::isfinite(value)) return "-";
  if (value == 0) return "0";
  // The decimals that leave `significant` figures, after rounding to them.
  int exponent = static_cast<int>(std::floor(std::log10(std::abs(value))));
  const double scale = std::pow(10.0, significant - 1 - exponent);
  // Rounding can add a digit: 9.96 to two figures has exponent 0 and rounds to 10, so the exponent
  // becomes 1 and the result is "10", not "10.0".
  if (std::abs(std::round(value * scale) / scale) >= std::pow(10.0, exponent + 1)) ++exponent;
  const int decimals = significant - 1 - exponent;
  // Whole digits are never rounded away: 4836 to two figures would need -2 decimals, gets 0, and
  // keeps all four digits.
  return Fixed(value, decimals > 0 ? decimals : 0, style);
}

}  // namespace fractales
