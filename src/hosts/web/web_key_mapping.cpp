/*
 * Maps one keydown to a meaning through a chain of tests in MapDomKey, where the first that
 * answers wins. The helpers return nullopt to pass the key on to the next test, and a
 * DomKeyMeaning to end the chain. Nothing is kept between events, so the order of the tests alone
 * settles a key that several could claim.
 */
#include "hosts/web/web_key_mapping.h"

#include <array>
#include <optional>

#include "services/cp437.h"
#include "services/named_keys.h"

namespace fractales {
namespace {

using Kind = HostAction::Kind;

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

DomKeyMeaning Does(const HostAction& action) { return DomKeyMeaning{true, action}; }
DomKeyMeaning Gives(const Key& key) { return Does(HostAction::Press(key)); }
DomKeyMeaning Command(Kind kind) { return Does(HostAction::Command(kind)); }
// Neither of these two carries an action; they differ in whether the browser may still act on the
// key.
const DomKeyMeaning kBrowsers{false, std::nullopt};
const DomKeyMeaning kNothing{true, std::nullopt};

std::optional<DomKeyMeaning> KeypadAction(const DomKeyEvent& event) {
  const std::string_view code = event.code;
  if (code == "NumLock") return Does(HostAction::Keyboard(KeyPress::NumLockKey()));
  // The length test comes before code[6] is read and rules out longer names such as "NumpadAdd";
  // "Numpad4" gives '4' - '0' = 4.
  if (code.size() == 7 && code.starts_with("Numpad") && code[6] >= '0' && code[6] <= '9') {
    return Does(HostAction::Keyboard(KeyPress::KeypadDigit(code[6] - '0')));
  }
  if (code == "NumpadDecimal") return Does(HostAction::Keyboard(KeyPress::KeypadDecimal()));
  for (const auto& [name, character] : kKeypadCharacters) {
    if (code == name) return Gives(Key::Character(character));
  }
  return std::nullopt;
}

std::optional<DomKeyMeaning> PageShortcut(const DomKeyEvent& event) {
  // Alt+Enter has to be caught here, since MapDomKey next leaves the keys with Alt alone to the
  // browser.
  if (event.alt && !event.ctrl && event.key == "Enter") return Command(Kind::kToggleFullscreen);
  // The keys' overlay: F1, or ? as a page's help is asked for.
  if (!event.ctrl && !event.alt && (event.key == "F1" || event.key == "?")) return Command(Kind::kToggleHelp);
  if (!event.ctrl || event.alt) return std::nullopt;
  // A key that is no function key becomes 0 and falls to the default, so Ctrl+C goes on to the
  // later tests.
  switch (FunctionKeyNumber(event.key, 'F').value_or(0)) {
    case 5:
      return Command(Kind::kSaveScreen);
    case 10:
      return Command(Kind::kToggleProjector);
    case 11:
      return Command(Kind::kSlowerPace);
    case 12:
      return Command(Kind::kFasterPace);
    default:
      return std::nullopt;
  }
}

// A `key` of exactly one character; multi-letter names ("Shift", "Dead") are
// not characters.
std::optional<char32_t> SingleCharacter(std::string_view key) {
  // What is left of the local view after one character tells the two apart: "ñ" leaves nothing,
  // though it is two bytes, while "Shift" leaves "hift".
  const auto character = TakeUtf8Char(key);
  if (!character || !key.empty()) return std::nullopt;
  return character;
}

DomKeyMeaning CharacterAction(const DomKeyEvent& event, char32_t character) {
  // Ctrl with Alt is AltGr on some systems: it types the key's third character.
  const bool control = event.ctrl && !event.alt;
  if (control) {
    // Ctrl with a letter gives its control code, the same for either case: 'c' is 99 - 97 + 1 = 3,
    // and 'C' is 67 - 65 + 1 = 3.
    if (character >= 'a' && character <= 'z') return Gives(Key::Character(static_cast<char>(character - 'a' + 1)));
    if (character >= 'A' && character <= 'Z') return Gives(Key::Character(static_cast<char>(character - 'A' + 1)));
    return kBrowsers;  // Ctrl+plus, Ctrl+minus and the like are the browser's
  }
  if (const auto code = UnicodeToCp437(character)) return Gives(Key::Character(static_cast<char>(*code)));
  return kNothing;
}

}  // namespace

DomKeyMeaning MapDomKey(const DomKeyEvent& event) {
  if (event.meta) return kBrowsers;
  if (const auto shortcut = PageShortcut(event)) return *shortcut;
  if (event.alt && !event.ctrl) return kBrowsers;
  // The keypad goes before names and characters, because the `key` of "Numpad4" may be "4" or
  // "ArrowLeft" as the desktop's Num Lock stands.
  if (const auto keypad = KeypadAction(event)) return *keypad;
  if (const auto named = KeyByDomName(event.key)) return Gives(*named);
  if (const auto character = SingleCharacter(event.key)) return CharacterAction(event, *character);
  return kBrowsers;
}

}  // namespace fractales
