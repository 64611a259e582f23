/*
 * Decides what one keydown means from that event alone and keeps no state between events.
 * MapDomKey tries its readings in a fixed order and the first that matches wins, so the order is
 * part of the behaviour. Each helper returns an empty optional for a key it does not claim, which
 * hands the event on to the next. Keypad digits and the decimal key leave here undecided, since
 * the Num Lock state they depend on is the caller's.
 */
#include "platform/web_key_mapping.h"

#include <array>
#include <optional>

#include "platform/cp437.h"

namespace fractales {
namespace {

using Kind = WebKeyAction::Kind;

struct NamedDomKey {
  std::string_view name;
  Key key;
};

constexpr std::array<NamedDomKey, 14> kNamedKeys = {{
    {"Enter", Key::Character(13)},
    {"Escape", Key::Character(27)},
    {"Backspace", Key::Character(8)},
    {"Tab", Key::Character(9)},
    {"ArrowUp", Key::Extended(scan::kUp)},
    {"ArrowDown", Key::Extended(scan::kDown)},
    {"ArrowLeft", Key::Extended(scan::kLeft)},
    {"ArrowRight", Key::Extended(scan::kRight)},
    {"Home", Key::Extended(scan::kHome)},
    {"End", Key::Extended(scan::kEnd)},
    {"PageUp", Key::Extended(scan::kPageUp)},
    {"PageDown", Key::Extended(scan::kPageDown)},
    {"Insert", Key::Extended(scan::kInsert)},
    {"Delete", Key::Extended(scan::kDelete)},
}};

// The keypad keys that give one character whatever Num Lock says.
struct KeypadCharacter {
  std::string_view code;
  char character;
};
constexpr std::array<KeypadCharacter, 5> kKeypadCharacters = {{
    {"NumpadDivide", '/'},
    {"NumpadMultiply", '*'},
    {"NumpadSubtract", '-'},
    {"NumpadAdd", '+'},
    {"NumpadEnter", 13},
}};

WebKeyAction KeyAction(const Key& key) { return WebKeyAction{Kind::kKey, key, 0}; }
WebKeyAction Only(Kind kind) { return WebKeyAction{kind, Key{}, 0}; }

// "F1" to "F12", or 0.
int FunctionKeyNumber(std::string_view key) {
  // At most two digits get past this test, so the number built below cannot grow beyond 99.
  if (key.size() < 2 || key.size() > 3 || key[0] != 'F') return 0;
  int number = 0;
  for (const char c : key.substr(1)) {
    if (c < '0' || c > '9') return 0;
    number = number * 10 + (c - '0');
  }
  return number >= 1 && number <= 12 ? number : 0;
}

std::optional<WebKeyAction> KeypadAction(const DomKeyEvent& event) {
  const std::string_view code = event.code;
  if (code == "NumLock") return Only(Kind::kToggleNumLock);
  // "Numpad" has six characters, so in a code of seven the digit is code[6]: "Numpad4" gives 4.
  // Longer codes such as "NumpadAdd" go on to the table.
  if (code.size() == 7 && code.starts_with("Numpad") && code[6] >= '0' && code[6] <= '9') {
    return WebKeyAction{Kind::kKeypadDigit, Key{}, code[6] - '0'};
  }
  if (code == "NumpadDecimal") return Only(Kind::kKeypadDecimal);
  for (const auto& [name, character] : kKeypadCharacters) {
    if (code == name) return KeyAction(Key::Character(character));
  }
  return std::nullopt;
}

std::optional<WebKeyAction> PageShortcut(const DomKeyEvent& event) {
  if (event.alt && !event.ctrl && event.key == "Enter") return Only(Kind::kToggleFullscreen);
  // Ctrl and Alt together make no shortcut, so Ctrl+Alt+F5 goes on and reaches the program as
  // plain F5.
  if (!event.ctrl || event.alt) return std::nullopt;
  switch (FunctionKeyNumber(event.key)) {
    case 5:
      return Only(Kind::kSaveScreen);
    case 11:
      return Only(Kind::kSlower);
    case 12:
      return Only(Kind::kFaster);
    default:
      return std::nullopt;
  }
}

std::optional<WebKeyAction> NamedKeyAction(std::string_view key) {
  for (const auto& named : kNamedKeys) {
    if (key == named.name) return KeyAction(named.key);
  }
  if (const int number = FunctionKeyNumber(key)) return KeyAction(Key::Extended(scan::FunctionKey(number)));
  return std::nullopt;
}

// A `key` of exactly one character; multi-letter names ("Shift", "Dead") are
// not characters.
std::optional<char32_t> SingleCharacter(std::string_view key) {
  // TakeUtf8Char takes what it reads off the front of `key`: "a" leaves nothing, while "Shift"
  // leaves "hift" and is refused.
  const auto character = TakeUtf8Char(key);
  if (!character || !key.empty()) return std::nullopt;
  return character;
}

WebKeyAction CharacterAction(const DomKeyEvent& event, char32_t character) {
  // Ctrl with Alt is AltGr on some systems: it types the key's third character.
  const bool control = event.ctrl && !event.alt;
  if (control) {
    // Ctrl+C gives 'c' - 'a' + 1 = 3. Capitals give the same codes, as Shift or Caps Lock may be
    // on.
    if (character >= 'a' && character <= 'z') return KeyAction(Key::Character(static_cast<char>(character - 'a' + 1)));
    if (character >= 'A' && character <= 'Z') return KeyAction(Key::Character(static_cast<char>(character - 'A' + 1)));
    return Only(Kind::kPassToBrowser);  // Ctrl+plus, Ctrl+minus and the like are the browser's
  }
  if (const auto code = UnicodeToCp437(character)) return KeyAction(Key::Character(static_cast<char>(*code)));
  return Only(Kind::kIgnore);
}

}  // namespace

WebKeyAction MapDomKey(const DomKeyEvent& event) {
  if (event.meta) return Only(Kind::kPassToBrowser);
  if (const auto shortcut = PageShortcut(event)) return *shortcut;
  // This must follow PageShortcut, or Alt+Enter would go to the browser.
  if (event.alt && !event.ctrl) return Only(Kind::kPassToBrowser);
  // The keypad goes before the named keys: with the desktop's Num Lock off, Numpad4 has the `key`
  // "ArrowLeft", and NamedKeyAction would take it for the arrow.
  if (const auto keypad = KeypadAction(event)) return *keypad;
  if (const auto named = NamedKeyAction(event.key)) return *named;
  if (const auto character = SingleCharacter(event.key)) return CharacterAction(event, *character);
  return Only(Kind::kPassToBrowser);
}

}  // namespace fractales
