#pragma once
// What SDL's keyboard events mean to the program: characters come from text
// input, so every keyboard layout gives the characters printed on its keys;
// key presses give the keys that type no text (Enter, Esc, Ctrl+letter, the
// extended keys, the keypad) and the window's own commands, which never reach
// the program.

#include <SDL.h>

#include <string_view>
#include <vector>

#include "platform/key.h"

namespace fractales {

struct WindowKey {
  enum class Kind {
    kKey,               // `key` for the program
    kToggleNumLock,     // the Num Lock key
    kToggleFullscreen,  // Alt+Enter
    kScreenshot,        // Ctrl+F5
    kHalvePace,         // Ctrl+F11
    kDoublePace,        // Ctrl+F12
  };
  Kind kind = Kind::kKey;
  Key key;

  static WindowKey ForProgram(const Key& key) { return WindowKey{Kind::kKey, key}; }
  static WindowKey Command(Kind kind) { return WindowKey{kind, Key{}}; }
  bool operator==(const WindowKey&) const = default;
};

// A key press; `numLock` is the program's Num Lock state, which decides what
// the keypad gives. Empty for keys that give nothing (modifiers alone, keys
// that type text, keys the PC keyboard did not have).
std::vector<WindowKey> MapKeyDown(const SDL_Keysym& keysym, bool repeat, bool numLock);

// Text typed: each character that code page 437 has gives its code; any
// other is dropped.
std::vector<WindowKey> MapTextInput(std::string_view utf8);

// Whole SDL events, in the order SDL delivers them. The keypad's keys are
// taken from their key presses, since the program's Num Lock and not the
// desktop's decides what they give; the text input that the desktop sends
// right after such a press is dropped.
class SdlKeyTranslator {
 public:
  std::vector<WindowKey> Translate(const SDL_Event& event, bool numLock);

 private:
  bool keypadTextMayFollow_ = false;
};

}  // namespace fractales
