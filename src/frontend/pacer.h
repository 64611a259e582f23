#pragma once
// The pace of a drawing: how many segments (DrawLine calls) a second a
// backend lets through, so that a figure grows visibly as it did on the
// machines the program was written for. The program itself never waits; the
// backend asks the pacer how long to hold the next segment back.

#include <array>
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
// The paces Slower and Faster step through, slowest first: from the default,
// three steps down reach a pace at which a class watches each segment drawn.
// Slower stops at the first; Faster past the last gives no pace at all.
inline constexpr std::array<SegmentsPerSecond, 6> kPaceSteps = {10, 50, 500, 5000, 50'000, 1'000'000};
inline constexpr SegmentsPerSecond kSlowestPace = kPaceSteps.front();
inline constexpr SegmentsPerSecond kFastestPace = kPaceSteps.back();
// The highest pace the command line takes.
inline constexpr SegmentsPerSecond kHighestPace = 1'000'000'000;

// "5000" or "max"; nullopt for anything else (0, signs, garbage, more than
// kHighestPace).
std::optional<SegmentsPerSecond> ParsePace(std::string_view text);
// "5000", or "max" for no pace.
std::string PaceLabel(SegmentsPerSecond pace);
// The title that shows the pace: "fractales - 5000 segmentos/s".
std::string PaceTitle(SegmentsPerSecond pace, Language language);
// The next step below `pace` (the pace itself at or below the slowest), and
// the next above it (no pace past the fastest).
SegmentsPerSecond SlowerPace(SegmentsPerSecond pace);
SegmentsPerSecond FasterPace(SegmentsPerSecond pace);
// The gallery's thumbnails are drawn no slower than the default pace,
// whatever pace was chosen for the show; no pace stays no pace.
SegmentsPerSecond ThumbnailPace(SegmentsPerSecond chosen);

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

  // The pace chosen, and the one segments are held back to now (the
  // thumbnails' while they are drawn).
  SegmentsPerSecond Pace() const { return pace_; }
  SegmentsPerSecond PaceNow() const { return thumbnails_ ? ThumbnailPace(pace_) : pace_; }
  // The clock the pace is kept by, for whoever waits on its behalf.
  Clock::time_point TimeNow() const { return now_(); }
  void SetPace(SegmentsPerSecond pace, std::uint64_t drawLineCount);
  // Whether the segments from `drawLineCount` on are thumbnails'; counting
  // starts afresh where the pace they are held to changes.
  void DrawThumbnails(bool thumbnails, std::uint64_t drawLineCount);

 private:
  Clock::time_point DueTime(std::uint64_t drawLineCount) const;

  SegmentsPerSecond pace_;
  bool thumbnails_ = false;
  Now now_;
  Clock::time_point startTime_;
  std::uint64_t startCount_ = 0;
};

}  // namespace fractales
