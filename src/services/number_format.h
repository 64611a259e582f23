#pragma once
// How PrintNumber writes a number: its sign (a blank, or "-" if negative), the
// digits without leading zeros, and one blank. 3 gives " 3 ", -3 gives "-3 ",
// and a whole single-precision value has no decimal point.

#include <cstdint>
#include <string>

namespace fractales {

std::string FormatNumber(std::int16_t value);

// Singles keep at most 7 significant digits; a fraction has no leading zero
// (" .5 "), and very large or small values take an exponent (" 1.5E+07 ").
std::string FormatNumber(float value);

}  // namespace fractales
