/*
 * Feeds a script to the keyboard in order, either when enough DrawLine calls have passed since the
 * last press or when the program waits for a key.
 */
#include "platform/script_feeder.h"

namespace fractales {

void ScriptFeeder::Press(KeyboardModel& keyboard, std::uint64_t drawLineCount) {
  const ScriptEvent& event = script_[next_++];
  switch (event.kind) {
    case ScriptEvent::Kind::kKey:
      keyboard.Press(event.key);
      break;
    case ScriptEvent::Kind::kKeypadDigit:
      keyboard.PressKeypadDigit(event.digit);
      break;
    case ScriptEvent::Kind::kNumLock:
      keyboard.ToggleNumLock();
      break;
  }
  lastPressCount_ = drawLineCount;
}

void ScriptFeeder::PressDue(KeyboardModel& keyboard, std::uint64_t drawLineCount) {
  // Each press restarts the count, so a following {after:0} goes in at once, while an event
  // without a count holds the loop until a wait.
  while (!Finished() && script_[next_].after && drawLineCount - lastPressCount_ >= *script_[next_].after) {
    Press(keyboard, drawLineCount);
  }
}

bool ScriptFeeder::PressOnWait(KeyboardModel& keyboard, std::uint64_t drawLineCount) {
  if (Finished()) return false;
  Press(keyboard, drawLineCount);
  PressDue(keyboard, drawLineCount);
  return true;
}

}  // namespace fractales
