#pragma once
// What a browser keydown event means to the program, decided from the DOM's
// `key` and `code` strings and the modifier flags, the way the window decides
// from SDL's events: characters by `key` (code page 437 where it has them),
// named keys as the PC gives them, the keypad by `code` so that the program's
// Num Lock, not the desktop's, decides what it gives. No browser is needed to
// run this, so it is tested natively.

#include <optional>
#include <string_view>

#include "frontend/host_action.h"

namespace fractales {

struct DomKeyEvent {
  std::string_view key;   // KeyboardEvent.key: "a", "ñ", "Enter", "ArrowUp", "F5", "Shift", "Dead"...
  std::string_view code;  // KeyboardEvent.code: "KeyA", "Numpad4", "NumLock"...
  bool ctrl = false;
  bool alt = false;
  bool meta = false;
};

// What the page makes of a key: whether it is the page's at all (if not, the
// browser keeps its default action), and what it does, if anything (a
// character that code page 437 lacks is the page's but does nothing).
struct DomKeyMeaning {
  bool usedByPage = false;
  std::optional<HostAction> action;
  bool operator==(const DomKeyMeaning&) const = default;
};

DomKeyMeaning MapDomKey(const DomKeyEvent& event);

}  // namespace fractales
