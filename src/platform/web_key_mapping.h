#pragma once
// What a browser keydown event means to the program, decided from the DOM's
// `key` and `code` strings and the modifier flags, the way the window decides
// from SDL's events: characters by `key` (code page 437 where it has them),
// named keys as the PC gives them, the keypad by `code` so that the program's
// Num Lock, not the desktop's, decides what it gives. No browser is needed to
// run this, so it is tested natively.

#include <string_view>

#include "platform/key.h"

namespace fractales {

struct DomKeyEvent {
  std::string_view key;   // KeyboardEvent.key: "a", "ñ", "Enter", "ArrowUp", "F5", "Shift", "Dead"...
  std::string_view code;  // KeyboardEvent.code: "KeyA", "Numpad4", "NumLock"...
  bool ctrl = false;
  bool alt = false;
  bool meta = false;
};

struct WebKeyAction {
  enum class Kind {
    kPassToBrowser,  // not the page's: the browser keeps its default action
    kIgnore,         // the page's, but gives the program nothing (a character without a code page 437 code)
    kKey,            // `key` reaches the program
    kKeypadDigit,    // `digit` reaches the program through its Num Lock
    kKeypadDecimal,  // "." with Num Lock on, Delete with it off
    kToggleNumLock,
    kToggleFullscreen,  // Alt+Enter
    kSaveScreen,        // Ctrl+F5
    kSlower,            // Ctrl+F11 halves the pace
    kFaster,            // Ctrl+F12 doubles it
  };
  Kind kind = Kind::kPassToBrowser;
  Key key;
  int digit = 0;
  bool operator==(const WebKeyAction&) const = default;

  // Whether the browser's own handling of the key must be prevented.
  bool UsedByPage() const { return kind != Kind::kPassToBrowser; }
};

WebKeyAction MapDomKey(const DomKeyEvent& event);

}  // namespace fractales
