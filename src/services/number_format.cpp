/*
 * Formats the digits of the magnitude first and puts the sign or blank before them afterwards, for
 * integers and singles alike.
 */
#include "services/number_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace fractales {

std::string FormatNumber(std::int16_t value) {
  const int wide = value;
  std::string digits = std::to_string(std::abs(wide));
  return (wide < 0 ? "-" : " ") + digits + " ";
}

std::string FormatNumber(float value) {
  if (std::isnan(value)) return " NaN ";
  if (std::isinf(value)) return value < 0 ? "-Inf " : " Inf ";
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.7G", static_cast<double>(std::fabs(value)));
  std::string digits = buffer;
  // "0.5" becomes ".5", while a lone "0" keeps its digit.
  if (digits.size() > 1 && digits[0] == '0' && digits[1] == '.') digits.erase(0, 1);
  // Negative zero has its sign bit set but prints as " 0 ".
  return (std::signbit(value) && value != 0 ? "-" : " ") + digits + " ";
}

}  // namespace fractales
