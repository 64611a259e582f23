#include "lesson/design/figure_link.h"

#include <cstdint>
#include <vector>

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

std::vector<std::string_view> Split(std::string_view text) {
  std::vector<std::string_view> fields;
  for (;;) {
    const std::size_t end = text.find(kSeparator);
    fields.push_back(text.substr(0, end));
    if (end == std::string_view::npos) return fields;
    text.remove_prefix(end + 1);
  }
}

// The parameter's value out of an address or query; the link itself when
// it names no parameter.
std::string_view LinkValue(std::string_view link) {
  const std::string name = std::string(kFigureLinkParameter) + "=";
  for (std::size_t at = link.find(name); at != std::string_view::npos; at = link.find(name, at + 1)) {
    if (at > 0 && link[at - 1] != '?' && link[at - 1] != '&') continue;
    std::string_view value = link.substr(at + name.size());
    return value.substr(0, value.find_first_of("&#"));
  }
  return link;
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
  const std::string_view value = LinkValue(link);
  const std::vector<std::string_view> fields = Split(value);
  const std::optional<int> version = WholeNumber<int>(fields[0]);
  if (version && *version > kFigureLinkVersion) {
    return Failed("the figure link was made by a newer fractales (link version " + std::to_string(*version) +
                  "); this one reads version " + std::to_string(kFigureLinkVersion));
  }
  if (fields.size() != kFields || !version || *version != kFigureLinkVersion) return Broken(value);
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
