#include "scripts/scripted_keyboard.h"

namespace fractales {

char ScriptedKeyboard::ReadKey() {
  ++readKeyCount_;
  for (;;) {
    feeder_.PressDue(keyboard_, screen_.DrawLineCount());
    if (const auto key = keyboard_.Take()) return key->character;
    if (!feeder_.PressOnWait(keyboard_, screen_.DrawLineCount())) throw InputExhausted{};
  }
}

KeyText ScriptedKeyboard::PollKey() {
  // The tracer asks after every segment; nearly always nothing is queued and
  // nothing falls due.
  if (keyboard_.Empty() && !feeder_.AnyDue(screen_.DrawLineCount())) return {};
  feeder_.PressDue(keyboard_, screen_.DrawLineCount());
  if (const auto key = keyboard_.Take()) return KeyText(*key);
  return {};
}

}  // namespace fractales
