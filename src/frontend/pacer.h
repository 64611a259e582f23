#pragma once
// The pace of a drawing: how many segments (DrawLine calls) a second a
// backend lets through, so that a figure grows visibly as it did on the
// machines the program was written for. The program itself never waits; the
// backend asks the pacer how long to hold the next segment back.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "program/language.h"

namespace fractales {

// Segments per second; kNoPace draws as fast as the processor goes.
using SegmentsPerSecond = std::uint64_t;
inline constexpr SegmentsPerSecond kNoPace = 0;
inline constexpr SegmentsPerSecond kDefaultPace = 5000;
// Halving stops here; doubling past the fastest pace gives no pace at all.
inline constexpr SegmentsPerSecond kSlowestPace = 100;
inline constexpr SegmentsPerSecond kFastestPace = 1'000'000;
// The highest pace the command line takes.
inline constexpr SegmentsPerSecond kHighestPace = 1'000'000'000;

// "5000" or "max"; nullopt for anything else (0, signs, garbage, more than
// kHighestPace).
std::optional<SegmentsPerSecond> ParsePace(std::string_view text);
// "5000", or "max" for no pace.
std::string PaceLabel(SegmentsPerSecond pace);
// The title that shows the pace: "fractales - 5000 segmentos/s".
std::string PaceTitle(SegmentsPerSecond pace, Language language);
SegmentsPerSecond HalvedPace(SegmentsPerSecond pace);
SegmentsPerSecond DoubledPace(SegmentsPerSecond pace);

class Pacer {
 public:
  using Clock = std::chrono::steady_clock;
  using Now = std::function<Clock::time_point()>;

  explicit Pacer(SegmentsPerSecond pace, Now now = Clock::now);

  // How long to hold back the segment that brings the count to
  // `drawLineCount`; zero when it is due or there is no pace. A drawing that
  // has fallen far behind (the program waited, the window was dragged) starts
  // counting afresh instead of rushing to catch up.
  Clock::duration WaitBefore(std::uint64_t drawLineCount);
  // Counts time from now on, from this DrawLine count: after the program has
  // waited for a key, the wait is no drawing time.
  void Restart(std::uint64_t drawLineCount);

  SegmentsPerSecond Pace() const { return pace_; }
  // The clock the pace is kept by, for whoever waits on its behalf.
  Clock::time_point TimeNow() const { return now_(); }
  void SetPace(SegmentsPerSecond pace, std::uint64_t drawLineCount);

 private:
  Clock::time_point DueTime(std::uint64_t drawLineCount) const;

  SegmentsPerSecond pace_;
  Now now_;
  Clock::time_point startTime_;
  std::uint64_t startCount_ = 0;
};

}  // namespace fractales
