#pragma once
// Presses the keys of a key script into a keyboard model at the moments the
// script asks for: a plain key when the program waits for a key with an empty
// queue, a key after {after:N} once N more DrawLine calls have happened since
// the previous key was pressed (or earlier, when the program waits).

#include <cstdint>

#include "scripts/key_script.h"
#include "services/keyboard_model.h"

namespace fractales {

class ScriptFeeder {
 public:
  explicit ScriptFeeder(KeyScript script) : script_(std::move(script)) { ScheduleNext(); }

  // Presses every {after:N} key that is due at this DrawLine count.
  void PressDue(KeyboardModel& keyboard, std::uint64_t drawLineCount);
  // The program waits with an empty queue: presses the next key whatever its
  // {after:N}, and any {after:N} keys due right after it. Returns false when
  // the script has nothing left.
  bool PressOnWait(KeyboardModel& keyboard, std::uint64_t drawLineCount);

  bool Finished() const { return next_ >= script_.size(); }
  // Whether an {after:N} key is due at this DrawLine count; cheap enough to
  // ask after every segment.
  bool AnyDue(std::uint64_t drawLineCount) const { return drawLineCount >= nextDueCount_; }
  // The DrawLine count at which the next {after:N} key falls due.
  std::uint64_t NextDueCount() const { return nextDueCount_; }

 private:
  void Press(KeyboardModel& keyboard, std::uint64_t drawLineCount);
  // The DrawLine count at which the next key falls due by its {after:N}.
  void ScheduleNext();

  KeyScript script_;
  std::size_t next_ = 0;
  std::uint64_t lastPressCount_ = 0;
  std::uint64_t nextDueCount_ = 0;
};

}  // namespace fractales
