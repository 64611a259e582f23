#include "scripts/script_feeder.h"

#include <limits>

namespace fractales {

void ScriptFeeder::Press(KeyboardModel& keyboard, std::uint64_t drawLineCount) {
  keyboard.Apply(script_[next_++].press);
  lastPressCount_ = drawLineCount;
  ScheduleNext();
}

void ScriptFeeder::ScheduleNext() {
  constexpr std::uint64_t kNever = std::numeric_limits<std::uint64_t>::max();
  if (Finished() || !script_[next_].after) {
    nextDueCount_ = kNever;
    return;
  }
  const std::uint64_t after = *script_[next_].after;
  nextDueCount_ = after > kNever - lastPressCount_ ? kNever : lastPressCount_ + after;
}

void ScriptFeeder::PressDue(KeyboardModel& keyboard, std::uint64_t drawLineCount) {
  // A key is pressed at the DrawLine call that makes it due, however much
  // later it is asked for: the next key's {after:N} counts from there.
  while (AnyDue(drawLineCount)) Press(keyboard, nextDueCount_);
}

bool ScriptFeeder::PressOnWait(KeyboardModel& keyboard, std::uint64_t drawLineCount) {
  if (Finished()) return false;
  Press(keyboard, drawLineCount);
  PressDue(keyboard, drawLineCount);
  return true;
}

}  // namespace fractales
