#include "program/catalogue/item_reader.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>

#include "services/services.h"

namespace fractales {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The item's integer part and fraction rounded to the nearest whole number,
// halves to even, exactly as the decimal text says (no detour through a
// binary fraction). Returns false when the result is outside 16 bits.
bool RoundDecimalToInt16(const std::string& number, std::int16_t& out) {
  std::size_t i = 0;
  const bool negative = !number.empty() && number[0] == '-';
  if (!number.empty() && (number[0] == '-' || number[0] == '+')) i = 1;
  long whole = 0;
  for (; i < number.size() && IsDigit(number[i]); ++i) {
    whole = whole * 10 + (number[i] - '0');
    if (whole > 100000) return false;
  }
  if (i < number.size() && number[i] == '.') {
    const std::string fraction = number.substr(i + 1);
    if (!fraction.empty()) {
      const char first = fraction[0];
      const bool restNonZero = fraction.find_first_not_of('0', 1) != std::string::npos;
      const bool up = first > '5' || (first == '5' && (restNonZero || whole % 2 == 1));
      if (up) ++whole;
    }
  }
  const long value = negative ? -whole : whole;
  if (value < -32768 || value > 32767) return false;
  out = static_cast<std::int16_t>(value);
  return true;
}

}  // namespace

ItemReader::ItemReader(std::span<const CatalogueLine> lines, Services& services, std::string_view source)
    : lines_(lines), services_(services), source_(source) {}

std::string ItemReader::NextPlace() const {
  if (source_.empty()) {
    if (line_ >= lines_.size()) {
      return lines_.empty() ? std::string("with no data") : "after line " + std::to_string(lines_.back().label);
    }
    return "in line " + std::to_string(lines_[line_].label) + ", item " + std::to_string(itemInLine_);
  }
  // A file's lines are labelled with their line numbers in the file.
  if (line_ >= lines_.size()) {
    return lines_.empty() ? "in " + source_ + ", which holds no items"
                          : "at the end of " + source_ + ", after line " + std::to_string(lines_.back().label);
  }
  return "in " + source_ + ", line " + std::to_string(lines_[line_].label) + ", item " + std::to_string(itemInLine_);
}

void ItemReader::Stop(const char* message, const std::string& place) const { services_.FatalStop(message, place); }

std::string ItemReader::TakeItem() {
  if (line_ >= lines_.size()) Stop("Out of DATA", NextPlace());
  const std::string place = NextPlace();
  const std::string_view text = lines_[line_].text;
  std::size_t p = position_;
  const auto skipBlanks = [&] {
    while (p < text.size() && text[p] == ' ') ++p;
  };
  std::string number;
  skipBlanks();
  if (p < text.size() && (text[p] == '-' || text[p] == '+')) number += text[p++];
  bool point = false;
  for (;;) {
    skipBlanks();
    if (p < text.size() && IsDigit(text[p])) {
      number += text[p++];
    } else if (p < text.size() && text[p] == '.' && !point) {
      point = true;
      number += text[p++];
    } else {
      break;
    }
  }
  if (p < text.size() && text[p] != ',') Stop("Syntax error", place);
  if (p < text.size()) {
    position_ = p + 1;  // past the comma; an item may still follow on this line
    ++itemInLine_;
  } else {
    ++line_;
    position_ = 0;
    itemInLine_ = 1;
  }
  ++itemsRead_;
  return number;
}

std::int16_t ItemReader::ReadInteger() {
  const std::string place = NextPlace();
  const std::string number = TakeItem();
  std::int16_t value = 0;
  if (!RoundDecimalToInt16(number, value)) Stop("Overflow", place);
  return value;
}

namespace {

std::errc NearestSingle(const std::string& number, float& value) {
#if defined(__cpp_lib_to_chars)
  return std::from_chars(number.data(), number.data() + number.size(), value).ec;
#else
  // A standard library without floating-point from_chars (the browser
  // build's): strtof also rounds the decimal straight to the nearest single.
  errno = 0;
  value = std::strtof(number.c_str(), nullptr);
  return errno == ERANGE ? std::errc::result_out_of_range : std::errc{};
#endif
}

}  // namespace

float ItemReader::ReadSingle() {
  const std::string place = NextPlace();
  std::string number = TakeItem();
  bool negative = false;
  if (!number.empty() && (number[0] == '-' || number[0] == '+')) {
    negative = number[0] == '-';
    number.erase(0, 1);
  }
  if (number.find_first_of("0123456789") == std::string::npos) return 0.0f;
  // from_chars gives the single nearest to the decimal text, straight from the
  // decimal (never through a double).
  float value = 0;
  if (NearestSingle(number, value) == std::errc::result_out_of_range) {
    const bool tiny = number.find_first_of("123456789") >= number.find('.');
    if (!tiny) Stop("Overflow", place);
    value = 0.0f;
  }
  return negative ? -value : value;
}

}  // namespace fractales
