/*
 * Turns SDL key presses and typed text into the program's actions. A key press is tried as a
 * window command, then Num Lock, a keypad key, an extended key and last a control character; what
 * is left gives nothing here, because its character arrives as a text event. The translator keeps
 * one flag between events, so that a keypad key, already taken from its press, is not counted
 * again from its text. Events must therefore reach one translator in SDL's order.
 */
#include "hosts/sdl/sdl_key_mapping.h"

#include <array>
#include <utility>

#include "services/cp437.h"
#include "services/named_keys.h"

namespace fractales {
namespace {

constexpr char kEnter = 13, kEscape = 27, kBackspace = 8, kTab = 9;

// Relies on SDL numbering these keys in one unbroken run: the operators, Enter, 1 to 9, 0 and the
// period.
bool IsKeypad(SDL_Scancode code) { return code >= SDL_SCANCODE_KP_DIVIDE && code <= SDL_SCANCODE_KP_PERIOD; }

std::optional<int> KeypadDigit(SDL_Scancode code) {
  if (code == SDL_SCANCODE_KP_0) return 0;
  // SDL numbers the keypad 1 to 9 and then 0, so 0 is tested apart; KP_7 is six past KP_1 and
  // gives 7.
  if (code >= SDL_SCANCODE_KP_1 && code <= SDL_SCANCODE_KP_9) return code - SDL_SCANCODE_KP_1 + 1;
  return std::nullopt;
}

std::optional<KeyPress> KeypadPress(SDL_Scancode code) {
  if (const auto digit = KeypadDigit(code)) return KeyPress::KeypadDigit(*digit);
  switch (code) {
    case SDL_SCANCODE_KP_DIVIDE: return KeyPress::Of(Key::Character('/'));
    case SDL_SCANCODE_KP_MULTIPLY: return KeyPress::Of(Key::Character('*'));
    case SDL_SCANCODE_KP_MINUS: return KeyPress::Of(Key::Character('-'));
    case SDL_SCANCODE_KP_PLUS: return KeyPress::Of(Key::Character('+'));
    case SDL_SCANCODE_KP_ENTER: return KeyPress::Of(Key::Character(kEnter));
    case SDL_SCANCODE_KP_PERIOD: return KeyPress::KeypadDecimal();
    default: return std::nullopt;
  }
}

// The extended keys, by the names the browser gives them too.
constexpr std::array<std::pair<SDL_Scancode, std::string_view>, 10> kNamedScancodes = {{
    {SDL_SCANCODE_UP, "ArrowUp"},
    {SDL_SCANCODE_DOWN, "ArrowDown"},
    {SDL_SCANCODE_LEFT, "ArrowLeft"},
    {SDL_SCANCODE_RIGHT, "ArrowRight"},
    {SDL_SCANCODE_HOME, "Home"},
    {SDL_SCANCODE_END, "End"},
    {SDL_SCANCODE_PAGEUP, "PageUp"},
    {SDL_SCANCODE_PAGEDOWN, "PageDown"},
    {SDL_SCANCODE_INSERT, "Insert"},
    {SDL_SCANCODE_DELETE, "Delete"},
}};

std::optional<Key> ExtendedKey(SDL_Scancode code) {
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) {
    // F1 to F12 are consecutive scancodes, so F5 gives 4 + 1 = 5.
    return Key::Extended(scan::FunctionKey(code - SDL_SCANCODE_F1 + 1));
  }
  for (const auto& [scancode, name] : kNamedScancodes) {
    if (code == scancode) return KeyByDomName(name);
  }
  return std::nullopt;
}

// Keys that type a control character, which text input never carries.
std::optional<Key> ControlKey(const SDL_Keysym& keysym) {
  // These four go by the key's position, whatever the layout or the modifiers; the letters below
  // go by the layout.
  switch (keysym.scancode) {
    case SDL_SCANCODE_RETURN: return Key::Character(kEnter);
    case SDL_SCANCODE_ESCAPE: return Key::Character(kEscape);
    case SDL_SCANCODE_BACKSPACE: return Key::Character(kBackspace);
    case SDL_SCANCODE_TAB: return Key::Character(kTab);
    default: break;
  }
  // Ctrl+letter by the letter the layout puts on the key; with Alt too it is
  // AltGr on some desktops, which types text instead.
  const bool ctrl = (keysym.mod & KMOD_CTRL) != 0 && (keysym.mod & KMOD_ALT) == 0;
  if (ctrl && keysym.sym >= SDLK_a && keysym.sym <= SDLK_z) {
    // Ctrl+A gives 1 and Ctrl+Z gives 26, so Ctrl+M gives 13, the same character as Enter.
    return Key::Character(static_cast<char>(keysym.sym - SDLK_a + 1));
  }
  return std::nullopt;
}

// Must be asked before the other mappings, which would pass Enter and the function keys on to the
// program.
std::optional<HostAction::Kind> WindowCommand(const SDL_Keysym& keysym) {
  const bool alt = (keysym.mod & KMOD_ALT) != 0;
  const bool ctrl = (keysym.mod & KMOD_CTRL) != 0;
  if (alt && (keysym.scancode == SDL_SCANCODE_RETURN || keysym.scancode == SDL_SCANCODE_KP_ENTER)) {
    return HostAction::Kind::kToggleFullscreen;
  }
  // With Ctrl or Alt held, F1 is no command and goes on as an extended key.
  if (!ctrl && !alt && keysym.scancode == SDL_SCANCODE_F1) return HostAction::Kind::kToggleHelp;
  if (!ctrl) return std::nullopt;
  switch (keysym.scancode) {
    case SDL_SCANCODE_F5: return HostAction::Kind::kSaveScreen;
    case SDL_SCANCODE_F10: return HostAction::Kind::kToggleProjector;
    case SDL_SCANCODE_F11: return HostAction::Kind::kSlowerPace;
    case SDL_SCANCODE_F12: return HostAction::Kind::kFasterPace;
    default: return std::nullopt;
  }
}

}  // namespace

std::optional<HostAction> MapKeyDown(const SDL_Keysym& keysym, bool repeat) {
  if (const auto command = WindowCommand(keysym)) {
    // Holding a command down does it once.
    if (repeat) return std::nullopt;
    return HostAction::Command(*command);
  }
  if (keysym.scancode == SDL_SCANCODE_NUMLOCKCLEAR) {
    // A held Num Lock counts as one press; its repeats would otherwise press it over and over.
    if (repeat) return std::nullopt;
    return HostAction::Keyboard(KeyPress::NumLockKey());
  }
  // A keypad key is settled here and never falls through to the mappings below.
  if (IsKeypad(keysym.scancode)) {
    if (const auto press = KeypadPress(keysym.scancode)) return HostAction::Keyboard(*press);
    return std::nullopt;
  }
  std::optional<Key> key = ExtendedKey(keysym.scancode);
  if (!key) key = ControlKey(keysym);
  if (!key) return std::nullopt;
  return HostAction::Press(*key);
}

std::vector<HostAction> MapTextInput(std::string_view utf8) {
  std::vector<HostAction> actions;
  while (!utf8.empty()) {
    // Takes one character off the front of the text, which is what brings the loop to its end.
    const auto ch = TakeUtf8Char(utf8);
    if (!ch) break;  // SDL hands over valid UTF-8; stop at anything else
    // One character gives at most one press, however many bytes it has: "é" is two bytes in UTF-8
    // and one code, 130, here.
    if (const auto code = UnicodeToCp437(*ch)) actions.push_back(HostAction::Press(Key::Character(static_cast<char>(*code))));
  }
  return actions;
}

std::vector<HostAction> SdlKeyTranslator::Translate(const SDL_Event& event) {
  // The window's own events come between a key press and its text without
  // parting them.
  if (event.type == SDL_QUIT) return {HostAction::Command(HostAction::Kind::kQuit)};
  if (event.type == SDL_WINDOWEVENT) return {HostAction::Command(HostAction::Kind::kRepaint)};
  // The flag is read and cleared before the switch, so it holds only for the next event that is
  // neither a quit nor a window event; a key release in between ends it too.
  const bool keypadTextMayFollow = keypadTextMayFollow_;
  keypadTextMayFollow_ = false;
  switch (event.type) {
    case SDL_KEYDOWN: {
      // Set from the key alone, even when the press turns out to be a command or gives no action.
      keypadTextMayFollow_ = IsKeypad(event.key.keysym.scancode);
      const auto action = MapKeyDown(event.key.keysym, event.key.repeat != 0);
      if (!action) return {};
      return {*action};
    }
    case SDL_TEXTINPUT: {
      const std::string_view text = event.text.text;
      // Keypad 5 gives its action on the press, and the "5" that follows is dropped here. Text
      // longer than one byte cannot be a plain keypad character, so it is kept.
      if (keypadTextMayFollow && text.size() == 1) return {};
      return MapTextInput(text);
    }
    default:
      return {};
  }
}

}  // namespace fractales
