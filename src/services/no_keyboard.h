#pragma once
// The keyboard of a program run from outside its screens, with nobody at
// it: no key is ever queued, and a wait for one (a fatal stop's) ends the run.

#include "services/key_source.h"

namespace fractales {

class NoKeyboard final : public KeySource {
 public:
  char ReadKey() override { throw InputExhausted{}; }
  KeyText PollKey() override { return {}; }
  void SetNumLock() override {}
};

}  // namespace fractales
