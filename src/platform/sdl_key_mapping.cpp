/*
 * Turns SDL events into window commands and program keys. MapKeyDown tries window commands, Num
 * Lock, keypad or extended keys, and then control characters. Printable keys outside the keypad
 * give nothing there and arrive as text through MapTextInput. SdlKeyTranslator remembers whether
 * the previous event was a keypad press, so that the text of that press is not taken as a second
 * key.
 */
#include "platform/sdl_key_mapping.h"

#include <optional>

#include "platform/cp437.h"
#include "platform/keyboard_model.h"

namespace fractales {
namespace {

constexpr char kEnter = 13, kEscape = 27, kBackspace = 8, kTab = 9;

// Relies on SDL numbering the keypad block without gaps from divide to period, with the digits and
// Enter in between.
bool IsKeypad(SDL_Scancode code) { return code >= SDL_SCANCODE_KP_DIVIDE && code <= SDL_SCANCODE_KP_PERIOD; }

std::optional<int> KeypadDigit(SDL_Scancode code) {
  if (code == SDL_SCANCODE_KP_0) return 0;
  // SDL puts keypad 0 after 9, hence its own case above; here KP_7 gives 6 + 1 = 7.
  if (code >= SDL_SCANCODE_KP_1 && code <= SDL_SCANCODE_KP_9) return code - SDL_SCANCODE_KP_1 + 1;
  return std::nullopt;
}

std::optional<Key> KeypadKey(SDL_Scancode code, bool numLock) {
  if (const auto digit = KeypadDigit(code)) return KeypadDigitKey(*digit, numLock);
  switch (code) {
    case SDL_SCANCODE_KP_DIVIDE: return Key::Character('/');
    case SDL_SCANCODE_KP_MULTIPLY: return Key::Character('*');
    case SDL_SCANCODE_KP_MINUS: return Key::Character('-');
    case SDL_SCANCODE_KP_PLUS: return Key::Character('+');
    case SDL_SCANCODE_KP_ENTER: return Key::Character(kEnter);
    case SDL_SCANCODE_KP_PERIOD: return KeypadDecimalKey(numLock);
    default: return std::nullopt;
  }
}

std::optional<Key> ExtendedKey(SDL_Scancode code) {
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) {
    return Key::Extended(scan::FunctionKey(code - SDL_SCANCODE_F1 + 1));
  }
  switch (code) {
    case SDL_SCANCODE_UP: return Key::Extended(scan::kUp);
    case SDL_SCANCODE_DOWN: return Key::Extended(scan::kDown);
    case SDL_SCANCODE_LEFT: return Key::Extended(scan::kLeft);
    case SDL_SCANCODE_RIGHT: return Key::Extended(scan::kRight);
    case SDL_SCANCODE_HOME: return Key::Extended(scan::kHome);
    case SDL_SCANCODE_END: return Key::Extended(scan::kEnd);
    case SDL_SCANCODE_PAGEUP: return Key::Extended(scan::kPageUp);
    case SDL_SCANCODE_PAGEDOWN: return Key::Extended(scan::kPageDown);
    case SDL_SCANCODE_INSERT: return Key::Extended(scan::kInsert);
    case SDL_SCANCODE_DELETE: return Key::Extended(scan::kDelete);
    default: return std::nullopt;
  }
}

// Keys that type a control character, which text input never carries.
std::optional<Key> ControlKey(const SDL_Keysym& keysym) {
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
  // SDL's letter codes are the lower-case ASCII ones, so Ctrl+C gives 3 and the results run from 1
  // to 26.
  if (ctrl && keysym.sym >= SDLK_a && keysym.sym <= SDLK_z) {
    return Key::Character(static_cast<char>(keysym.sym - SDLK_a + 1));
  }
  return std::nullopt;
}

std::optional<WindowKey::Kind> WindowCommand(const SDL_Keysym& keysym) {
  const bool alt = (keysym.mod & KMOD_ALT) != 0;
  const bool ctrl = (keysym.mod & KMOD_CTRL) != 0;
  // Compared by scancode, so Alt with either Enter key toggles full screen.
  if (alt && (keysym.scancode == SDL_SCANCODE_RETURN || keysym.scancode == SDL_SCANCODE_KP_ENTER)) {
    return WindowKey::Kind::kToggleFullscreen;
  }
  if (!ctrl) return std::nullopt;
  switch (keysym.scancode) {
    case SDL_SCANCODE_F5: return WindowKey::Kind::kScreenshot;
    case SDL_SCANCODE_F11: return WindowKey::Kind::kHalvePace;
    case SDL_SCANCODE_F12: return WindowKey::Kind::kDoublePace;
    default: return std::nullopt;
  }
}

}  // namespace

std::vector<WindowKey> MapKeyDown(const SDL_Keysym& keysym, bool repeat, bool numLock) {
  // Commands go first, or Ctrl+F5 would also reach the program as a plain F5 and Alt+Enter as
  // Enter.
  if (const auto command = WindowCommand(keysym)) {
    // Holding a command down does it once.
    if (repeat) return {};
    return {WindowKey::Command(*command)};
  }
  if (keysym.scancode == SDL_SCANCODE_NUMLOCKCLEAR) {
    // A held Num Lock would otherwise flip its state with every repeat.
    if (repeat) return {};
    return {WindowKey::Command(WindowKey::Kind::kToggleNumLock)};
  }
  // `repeat` is not looked at from here on, so a held arrow key keeps giving keys to the program.
  std::optional<Key> key = IsKeypad(keysym.scancode) ? KeypadKey(keysym.scancode, numLock) : ExtendedKey(keysym.scancode);
  if (!key) key = ControlKey(keysym);
  // A letter without Ctrl ends here with nothing; its text event brings it.
  if (!key) return {};
  return {WindowKey::ForProgram(*key)};
}

std::vector<WindowKey> MapTextInput(std::string_view utf8) {
  std::vector<WindowKey> keys;
  while (!utf8.empty()) {
    const auto ch = TakeUtf8Char(utf8);
    if (!ch) break;  // SDL hands over valid UTF-8; stop at anything else
    // A character with no code page 437 code is dropped and the rest of the text still goes
    // through.
    if (const auto code = UnicodeToCp437(*ch)) keys.push_back(WindowKey::ForProgram(Key::Character(static_cast<char>(*code))));
  }
  return keys;
}

std::vector<WindowKey> SdlKeyTranslator::Translate(const SDL_Event& event, bool numLock) {
  // Read and cleared before the switch, so a keypad press affects just the event that comes
  // directly after it.
  const bool keypadTextMayFollow = keypadTextMayFollow_;
  keypadTextMayFollow_ = false;
  switch (event.type) {
    case SDL_KEYDOWN:
      // Set for any keypad key, even one that gives no key, such as 5 with Num Lock off.
      keypadTextMayFollow_ = IsKeypad(event.key.keysym.scancode);
      return MapKeyDown(event.key.keysym, event.key.repeat != 0, numLock);
    case SDL_TEXTINPUT: {
      const std::string_view text = event.text.text;
      // Keypad 7 with Num Lock on has already given "7" on key-down, so the one-byte text "7" that
      // follows is dropped. Longer text is not what a keypad key types and is kept.
      if (keypadTextMayFollow && text.size() == 1) return {};
      return MapTextInput(text);
    }
    default:
      return {};
  }
}

}  // namespace fractales
