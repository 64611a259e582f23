#pragma once
// Small text helpers shared by the parsers of scripts, options and addresses.

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

// The shortest text that reads back to exactly `value`: fixed or with an
// exponent, whichever is shorter (fixed on a tie), as std::to_chars writes
// it. A standard library without to_chars for floats (the page's) finds the
// fewest significant digits that read back instead.
inline std::string ShortestFloatText(float value) {
#if defined(__cpp_lib_to_chars)
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
#else
  if (value != value) return "nan";
  char text[64];
  for (int digits = 1;; ++digits) {
    std::snprintf(text, sizeof text, "%.*e", digits - 1, static_cast<double>(value));
    if (std::strtof(text, nullptr) != value && digits < 9) continue;
    std::string scientific = text;
    const std::size_t e = scientific.find('e');
    if (e == std::string::npos) return scientific;  // inf
    const int exponent = std::atoi(scientific.c_str() + e + 1);
    std::snprintf(text, sizeof text, "%.*f", std::max(0, digits - 1 - exponent), static_cast<double>(value));
    const std::string fixed = text;
    return fixed.size() <= scientific.size() ? fixed : scientific;
  }
#endif
}

// The same text, appended to `out` without a string of its own: the SVG
// writer writes two for every segment.
inline void AppendShortestFloatText(std::string& out, float value) {
#if defined(__cpp_lib_to_chars)
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  out.append(text, result.ptr);
#else
  out += ShortestFloatText(value);
#endif
}

// `text` as a JSON string, quotes included; control bytes escaped, UTF-8 kept.
inline std::string JsonQuoted(std::string_view text) {
  constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += {'\\', c};
    } else if (byte < 0x20 || byte == 0x7F) {
      out += {'\\', 'u', '0', '0', kHex[byte >> 4], kHex[byte & 0x0F]};
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// How much of what a user typed a message echoes.
inline constexpr std::size_t kEchoedLength = 40;

// The length of the UTF-8 character of a printable letter at the start of
// `text` (not ASCII, not a C1 control), or 0.
inline std::size_t PrintableUtf8Length(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  const std::size_t length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                             : lead >= 0xF0 && lead <= 0xF4                                ? 4
                                                                                           : 0;
  if (length == 0 || text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 0;
  }
  if (lead == 0xC2 && static_cast<unsigned char>(text[1]) < 0xA0) return 0;  // C1 controls
  return length;
}

// The first character of `text` as a message shows it: printable ASCII and
// UTF-8 letters as they are, any other byte as \xNN. `taken` is how many
// bytes of `text` it stands for.
struct PrintableCharacter {
  std::size_t taken = 1;
  std::string shown;
};

inline PrintableCharacter TakePrintable(std::string_view text) {
  constexpr char kHex[] = "0123456789abcdef";
  const auto byte = static_cast<unsigned char>(text[0]);
  const std::size_t taken = byte >= 0x20 && byte < 0x7F ? 1 : PrintableUtf8Length(text);
  if (taken > 0) return {taken, std::string(text.substr(0, taken))};
  return {1, std::string{'\\', 'x', kHex[byte >> 4], kHex[byte & 0x0F]}};
}

// `text` fit for one line of a message: printable ASCII and UTF-8 letters
// as they are, any other byte as \xNN, cut with "..." after about `limit`
// characters, so that a long or binary argument cannot flood the terminal.
inline std::string Printable(std::string_view text, std::size_t limit = kEchoedLength) {
  std::string out;
  while (!text.empty()) {
    if (out.size() >= limit) return out + "...";
    const PrintableCharacter character = TakePrintable(text);
    out += character.shown;
    text.remove_prefix(character.taken);
  }
  return out;
}

// 'text', for messages that name what they refuse; an empty text is named
// as empty.
inline std::string Quoted(std::string_view text) {
  return text.empty() ? std::string("an empty value") : "'" + Printable(text) + "'";
}

// A file's name as every message gives it: printable as Printable has it,
// and a path longer than about `limit` characters cut at its start rather
// than its end, so that what shows is the file's own name and the folders
// nearest it (".../lessons/snowflakes.txt"), from a folder's separator on
// where the kept end holds one.
inline std::string PrintablePath(std::string_view path, std::size_t limit = kEchoedLength) {
  std::vector<std::string> characters;
  for (std::string_view rest = path; !rest.empty();) {
    PrintableCharacter character = TakePrintable(rest);
    rest.remove_prefix(character.taken);
    characters.push_back(std::move(character.shown));
  }
  std::size_t first = characters.size(), kept = 0;
  while (first > 0 && kept + characters[first - 1].size() <= limit) kept += characters[--first].size();
  const auto joined = [&](std::size_t from) {
    std::string out;
    for (std::size_t i = from; i < characters.size(); ++i) out += characters[i];
    return out;
  };
  if (first == 0) return joined(0);
  for (std::size_t i = first; i + 1 < characters.size(); ++i) {
    if (characters[i] == "/" || characters[i] == "\\") return "..." + joined(i);
  }
  return "..." + joined(first);
}

// 'path', for messages that name a file they refuse or cannot use.
inline std::string QuotedPath(std::string_view path) {
  return path.empty() ? std::string("an empty value") : "'" + PrintablePath(path) + "'";
}

// A parameter's value of an address as its %XX and '+' stand for; nothing
// for a broken %. The page reads every parameter of its address this way,
// and the figure link is read the same way wherever it is given.
inline std::optional<std::string> PercentDecoded(std::string_view value) {
  const auto hex = [](char c) {
    return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
  };
  std::string decoded;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '+') {
      decoded += ' ';
    } else if (value[i] != '%') {
      decoded += value[i];
    } else if (i + 2 < value.size() && hex(value[i + 1]) >= 0 && hex(value[i + 2]) >= 0) {
      decoded += static_cast<char>(hex(value[i + 1]) * 16 + hex(value[i + 2]));
      i += 2;
    } else {
      return std::nullopt;
    }
  }
  return decoded;
}

// The whole of `text` as a decimal number, or nothing (signs allowed, no
// spaces, no trailing characters).
template <typename Number>
std::optional<Number> WholeNumber(std::string_view text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The whole of `text` as a plain decimal: digits with at most one point
// ("12", "2.5", ".5"), or nothing; no sign, exponent, hexadecimal, blank or
// word, all of which a looser reader takes.
inline std::optional<double> PlainDecimal(std::string_view text) {
  bool digits = false, point = false;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      digits = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return std::nullopt;
    }
  }
  if (!digits) return std::nullopt;
#if defined(__cpp_lib_to_chars)
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
#else
  return std::strtod(std::string(text).c_str(), nullptr);  // the C locale's point: the program sets no other
#endif
}

}  // namespace fractales
