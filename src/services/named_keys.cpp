/*
 * Turns a key's name into a Key by searching one table that holds both spellings, then by reading
 * the name as a function key. The two lookups differ in the column they compare and the case of
 * the prefix letter, so a key added as a row is found by both. Matching is exact, case included.
 */
#include "services/named_keys.h"

#include <array>

namespace fractales {
namespace {

struct NamedKey {
  std::string_view scriptName;
  std::string_view domName;  // empty: no such key in the DOM
  Key key;
};

// The size is written out, so an added row needs it raised too.
constexpr std::array<NamedKey, 15> kNamedKeys = {{
    {"enter", "Enter", Key::Character(13)},
    {"esc", "Escape", Key::Character(27)},
    {"tab", "Tab", Key::Character(9)},
    {"backspace", "Backspace", Key::Character(8)},
    {"lbrace", "", Key::Character('{')},
    {"up", "ArrowUp", Key::Extended(scan::kUp)},
    {"down", "ArrowDown", Key::Extended(scan::kDown)},
    {"left", "ArrowLeft", Key::Extended(scan::kLeft)},
    {"right", "ArrowRight", Key::Extended(scan::kRight)},
    {"home", "Home", Key::Extended(scan::kHome)},
    {"end", "End", Key::Extended(scan::kEnd)},
    {"pgup", "PageUp", Key::Extended(scan::kPageUp)},
    {"pgdn", "PageDown", Key::Extended(scan::kPageDown)},
    {"insert", "Insert", Key::Extended(scan::kInsert)},
    {"delete", "Delete", Key::Extended(scan::kDelete)},
}};

}  // namespace

std::optional<Key> KeyByScriptName(std::string_view lowercaseName) {
  for (const NamedKey& named : kNamedKeys) {
    if (lowercaseName == named.scriptName) return named.key;
  }
  if (const auto f = FunctionKeyNumber(lowercaseName, 'f')) return Key::Extended(scan::FunctionKey(*f));
  return std::nullopt;
}

std::optional<Key> KeyByDomName(std::string_view name) {
  // An empty name would otherwise match the "lbrace" row, whose DOM name is empty, and give "{".
  if (name.empty()) return std::nullopt;
  for (const NamedKey& named : kNamedKeys) {
    if (name == named.domName) return named.key;
  }
  if (const auto f = FunctionKeyNumber(name, 'F')) return Key::Extended(scan::FunctionKey(*f));
  return std::nullopt;
}

std::optional<int> FunctionKeyNumber(std::string_view name, char prefix) {
  // Refusing a leading zero leaves one spelling for each number; the length limit keeps the number
  // below 100.
  if (name.size() < 2 || name.size() > 3 || name[0] != prefix || name[1] == '0') return std::nullopt;
  int number = 0;
  for (const char c : name.substr(1)) {
    if (c < '0' || c > '9') return std::nullopt;
    // "F12" gives 1, then 1 * 10 + 2 = 12; "F13" gets through here as 13 and is refused by the
    // range test.
    number = number * 10 + (c - '0');
  }
  if (number < 1 || number > 12) return std::nullopt;
  return number;
}

}  // namespace fractales
