#pragma once
// The keyboard of a program run from outside its screens, with nobody at
// it: no key is ever queued, and a wait for one (a fatal stop's) ends the run.

#include <cstdint>
#include <limits>

#include "services/key_source.h"

namespace fractales {

class NoKeyboard final : public KeySource {
 public:
  char ReadKey() override { throw InputExhausted{}; }
  KeyText PollKey() override { return {}; }
  // No poll will ever give a key: the tracer need not ask after each segment.
  std::uint64_t QuietUntil() const override { return std::numeric_limits<std::uint64_t>::max(); }
  void SetNumLock() override {}
};

}  // namespace fractales
