#include "lesson/design/figure_link.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "base/text.h"

namespace fractales {
namespace {

constexpr char kSeparator = '.';
constexpr int kFields = 7;  // version, figure, sides, angle1, angle3, codes, check
constexpr int kCheckDigits = 6;

// FNV-1a, cut to six hexadecimal digits: enough that a changed character is
// all but always caught, short enough for a link.
std::string CheckOf(std::string_view text) {
  std::uint32_t hash = 2166136261u;
  for (const char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  constexpr char kHex[] = "0123456789abcdef";
  std::string check;
  for (int i = kCheckDigits - 1; i >= 0; --i) check += kHex[(hash >> (4 * i)) & 0xF];
  return check;
}

// A link's value is a few dozen characters; anything much longer is not one,
// and is refused before any of it is copied or split.
constexpr std::size_t kLongestValue = 200;

// The value cut at its separators, when it has exactly kFields of them:
// counted first, so that a value of a million dots makes no million views.
std::optional<std::array<std::string_view, kFields>> Split(std::string_view text) {
  if (std::count(text.begin(), text.end(), kSeparator) != kFields - 1) return std::nullopt;
  std::array<std::string_view, kFields> fields;
  for (std::string_view& field : fields) {
    const std::size_t end = text.find(kSeparator);
    field = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return fields;
}

// The figure= value of an address or query as an address is read: the
// fragment (from '#') is no part of it, the pairs are split at '&', the last
// figure= of them wins, as for every parameter of the page. A text with no
// '?' and no '=' is the value itself. Nothing when there is no figure.
std::optional<std::string_view> RawLinkValue(std::string_view link) {
  link = link.substr(0, link.find('#'));
  const std::size_t question = link.find('?');
  if (question == std::string_view::npos && link.find('=') == std::string_view::npos) return link;
  std::string_view query = question == std::string_view::npos ? link : link.substr(question + 1);
  std::optional<std::string_view> value;
  while (true) {
    const std::size_t end = query.find('&');
    const std::string_view pair = query.substr(0, end);
    const std::size_t equals = pair.find('=');
    // A name with no '=' has an empty value, as the page reads it.
    if (pair.substr(0, equals) == kFigureLinkParameter) {
      value = equals == std::string_view::npos ? std::string_view{} : pair.substr(equals + 1);
    }
    if (end == std::string_view::npos) return value;
    query.remove_prefix(end + 1);
  }
}

Failure Broken(std::string_view link) {
  return Failed("the figure link " + Quoted(link) +
                " is cut short or has been changed; ask for the whole link again");
}

}  // namespace

std::string FigureLinkValue(const FigureDesign& design) {
  std::string text = std::to_string(kFigureLinkVersion);
  for (const int number : {design.figure, design.sides, design.angle1, design.angle3}) {
    text += kSeparator + std::to_string(number);
  }
  text += kSeparator;
  for (const int code : design.codes) text += static_cast<char>('0' + code);
  return text + kSeparator + CheckOf(text);
}

Checked<FigureDesign> ParseFigureLink(std::string_view link) {
  const std::optional<std::string_view> raw = RawLinkValue(link);
  if (!raw) {
    return Failed("the address " + Quoted(link) + " holds no " + std::string(kFigureLinkParameter) +
                  "= link; ask for the whole link again");
  }
  if (raw->empty()) return Failed("the figure link is empty; ask for the whole link again");
  if (raw->size() > kLongestValue) return Broken(*raw);
  const std::optional<std::string> decoded = PercentDecoded(*raw);
  if (!decoded) return Broken(*raw);
  const std::string_view value = *decoded;
  const auto split = Split(value);
  const std::optional<int> version = WholeNumber<int>(value.substr(0, value.find(kSeparator)));
  if (version && *version > kFigureLinkVersion) {
    return Failed("the figure link was made by a newer fractales (link version " + std::to_string(*version) +
                  "); this one reads version " + std::to_string(kFigureLinkVersion));
  }
  if (!split || !version || *version != kFigureLinkVersion) return Broken(value);
  const std::array<std::string_view, kFields>& fields = *split;
  const std::string_view checked = value.substr(0, value.size() - fields.back().size() - 1);
  if (fields.back() != CheckOf(checked)) return Broken(value);
  FigureDesign design;
  int* const numbers[] = {&design.figure, &design.sides, &design.angle1, &design.angle3};
  for (std::size_t i = 0; i < std::size(numbers); ++i) {
    const std::optional<int> number = WholeNumber<int>(fields[i + 1]);
    if (!number) return Broken(value);
    *numbers[i] = *number;
  }
  for (const char c : fields[5]) {
    if (c < '0' || c > '9') return Broken(value);
    design.codes.push_back(c - '0');
  }
  if (Checked<void> possible = CheckDesign(design); !possible) {
    return Failed("the figure link holds " + possible.message());
  }
  return design;
}

}  // namespace fractales
