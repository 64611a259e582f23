#pragma once
// What a person does at an interactive host (the window, the page), in one
// vocabulary for every host: each host's key mapping turns its own events
// into these, and the front end carries them out.

#include "services/keyboard_model.h"

namespace fractales {

struct HostAction {
  enum class Kind {
    kKeyboard,          // `press` reaches the program's keyboard
    kToggleFullscreen,  // Alt+Enter
    kSaveScreen,        // Ctrl+F5
    kSlowerPace,        // Ctrl+F11: the next slower pace step
    kFasterPace,        // Ctrl+F12: the next faster one
    kToggleProjector,   // Ctrl+F10: projector mode on or off
    kToggleHelp,        // F1 (and ? on the page): the keys' overlay shown or hidden
    kRepaint,           // the host's picture was lost (exposed, resized)
    kQuit,              // the window was closed
  };
  Kind kind = Kind::kKeyboard;
  KeyPress press;

  static constexpr HostAction Keyboard(const KeyPress& press) { return HostAction{Kind::kKeyboard, press}; }
  static constexpr HostAction Press(const Key& key) { return Keyboard(KeyPress::Of(key)); }
  static constexpr HostAction Command(Kind kind) { return HostAction{kind, KeyPress{}}; }
  bool operator==(const HostAction&) const = default;
};

}  // namespace fractales
