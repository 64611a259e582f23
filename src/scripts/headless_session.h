#pragma once
// A whole program run with no window: the screen model and a scripted
// keyboard. The run ends when the program ends (EndProgram or a fatal stop) or
// when it waits for a key and the script has none left.

#include <iostream>
#include <memory>

#include "program/program_state.h"
#include "scripts/scripted_keyboard.h"

namespace fractales {

enum class RunEnd { kEndProgram, kScriptUsedUp, kFatalStop };

struct RunOutcome {
  RunEnd end = RunEnd::kScriptUsedUp;
  int status = 0;  // the program's exit status
};

class HeadlessSession {
 public:
  explicit HeadlessSession(KeyScript script, std::ostream& errors = std::cerr, const CatalogueTextSource& text = {});

  RunOutcome Run();

  ScreenModel& Screen() { return screen_; }
  const ScreenModel& Screen() const { return screen_; }
  ScriptedKeyboard& Keys() { return keys_; }
  ProgramState& State() { return state_; }

 private:
  ScreenModel screen_;
  ScriptedKeyboard keys_;
  Services services_;
  ProgramState state_;
};

}  // namespace fractales
