#pragma once
// A key source that ends a run once the screen has drawn a given number of
// lines. A key script without F that keeps choosing figures makes the program
// draw for as long as it has keys, up to a hundred thousand segments a key;
// under a fuzzer every input must end quickly, so the work is capped here: the
// tracer polls after every segment and every screen waits through ReadKey,
// so the cap is checked at least once a segment.

#include <cstdint>

#include "services/key_source.h"
#include "services/screen_model.h"

namespace fractales::fuzz {

// Thrown when the cap is reached: the run is over, as if nobody typed more.
struct WorkBudgetSpent {};

class BoundedKeys final : public KeySource {
 public:
  BoundedKeys(KeySource& keys, const ScreenModel& screen, std::uint64_t maxDrawLines)
      : keys_(keys), screen_(screen), maxDrawLines_(maxDrawLines) {}

  char ReadKey() override {
    CheckBudget();
    return keys_.ReadKey();
  }
  KeyText PollKey() override {
    CheckBudget();
    return keys_.PollKey();
  }
  void SetNumLock() override { keys_.SetNumLock(); }

 private:
  void CheckBudget() const {
    if (screen_.DrawLineCount() >= maxDrawLines_) throw WorkBudgetSpent{};
  }

  KeySource& keys_;
  const ScreenModel& screen_;
  std::uint64_t maxDrawLines_;
};

}  // namespace fractales::fuzz
