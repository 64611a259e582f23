#pragma once
// Small text helpers shared by the parsers of scripts, options and addresses.

#include <charconv>
#include <optional>
#include <string>
#include <string_view>

namespace fractales {

// ASCII letters lowered; every other byte as it is (locale-free).
inline std::string AsciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

inline bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && AsciiLower(text.substr(text.size() - suffix.size())) == AsciiLower(suffix);
}

// 'text', for messages that name what they refuse.
inline std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// The whole of `text` as a decimal number, or nothing (signs allowed, no
// spaces, no trailing characters).
template <typename Number>
std::optional<Number> WholeNumber(std::string_view text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace fractales
