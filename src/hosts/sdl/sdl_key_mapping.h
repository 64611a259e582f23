#pragma once
// What SDL's events mean to the program: characters come from text input, so
// every keyboard layout gives the characters printed on its keys; key presses
// give the keys that type no text (Enter, Esc, Ctrl+letter, the extended
// keys, the keypad) and the window's own commands, which never reach the
// program; closing the window quits, and any window event asks for a repaint.

#include <SDL.h>

#include <optional>
#include <string_view>
#include <vector>

#include "frontend/host_action.h"

namespace fractales {

// A key press. Nothing for keys that give nothing (modifiers alone, keys that
// type text, keys the PC keyboard did not have). The keypad's keys come as
// keypad presses: the program's Num Lock decides what they give.
std::optional<HostAction> MapKeyDown(const SDL_Keysym& keysym, bool repeat);

// Text typed: each character that code page 437 has gives its code; any
// other is dropped.
std::vector<HostAction> MapTextInput(std::string_view utf8);

// Whole SDL events, in the order SDL delivers them. The keypad's keys are
// taken from their key presses, so the text input that the desktop sends
// right after such a press is dropped.
class SdlKeyTranslator {
 public:
  std::vector<HostAction> Translate(const SDL_Event& event);

 private:
  bool keypadTextMayFollow_ = false;
};

}  // namespace fractales
