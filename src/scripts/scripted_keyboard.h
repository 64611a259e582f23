#pragma once
// The keyboard of a headless run: nobody types, the keys come from a script.
// When the program waits for a key and the script has none left, the run is
// over (InputExhausted).

#include "services/key_source.h"
#include "services/keyboard_model.h"
#include "services/screen_model.h"
#include "scripts/script_feeder.h"

namespace fractales {

class ScriptedKeyboard final : public KeySource {
 public:
  // `screen` supplies the DrawLine count that {after:N} is measured in.
  ScriptedKeyboard(KeyScript script, const ScreenModel& screen) : feeder_(std::move(script)), screen_(screen) {}

  char ReadKey() override;
  KeyText PollKey() override;
  void SetNumLock() override { keyboard_.SetNumLock(); }
  // Keys come only from the script, at the counts it names.
  std::uint64_t QuietUntil() const override { return keyboard_.Empty() ? feeder_.NextDueCount() : 0; }

  KeyboardModel& Keyboard() { return keyboard_; }
  bool ScriptFinished() const { return feeder_.Finished(); }
  // How many times the program has waited for a key.
  std::uint64_t ReadKeyCount() const { return readKeyCount_; }

 private:
  KeyboardModel keyboard_;
  ScriptFeeder feeder_;
  const ScreenModel& screen_;
  std::uint64_t readKeyCount_ = 0;
};

}  // namespace fractales
