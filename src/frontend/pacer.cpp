#include "frontend/pacer.h"

#include <algorithm>
#include <charconv>

namespace fractales {
namespace {

// Further behind than this, a drawing stops trying to catch up.
constexpr std::chrono::milliseconds kCatchUpLimit{100};

}  // namespace

std::optional<SegmentsPerSecond> ParsePace(std::string_view text) {
  if (text == "max") return kNoPace;
  SegmentsPerSecond pace = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), pace);
  if (error != std::errc{} || end != text.data() + text.size() || pace == 0 || pace > kHighestPace) {
    return std::nullopt;
  }
  return pace;
}

std::string PaceLabel(SegmentsPerSecond pace) { return pace == kNoPace ? "max" : std::to_string(pace); }

std::string PaceTitle(SegmentsPerSecond pace, Language language) {
  return FilledIn(TextOf(language, "window.title"), {{"pace", PaceLabel(pace)}});
}

SegmentsPerSecond HalvedPace(SegmentsPerSecond pace) {
  if (pace == kNoPace) return kFastestPace;
  if (pace <= kSlowestPace) return pace;
  return std::max(pace / 2, kSlowestPace);
}

SegmentsPerSecond DoubledPace(SegmentsPerSecond pace) {
  if (pace == kNoPace || pace > kFastestPace / 2) return kNoPace;
  return pace * 2;
}

Pacer::Pacer(SegmentsPerSecond pace, Now now) : pace_(pace), now_(std::move(now)), startTime_(now_()) {}

Pacer::Clock::time_point Pacer::DueTime(std::uint64_t drawLineCount) const {
  // In whole nanoseconds from the start, so rounding never accumulates.
  const std::uint64_t segments = drawLineCount - startCount_;
  const auto whole = std::chrono::seconds(segments / pace_);
  const auto part = std::chrono::nanoseconds((segments % pace_) * 1'000'000'000 / pace_);
  return startTime_ + std::chrono::duration_cast<Clock::duration>(whole + part);
}

Pacer::Clock::duration Pacer::WaitBefore(std::uint64_t drawLineCount) {
  if (pace_ == kNoPace) return Clock::duration::zero();
  const Clock::time_point now = now_();
  const Clock::duration wait = DueTime(drawLineCount) - now;
  if (wait < -kCatchUpLimit) {
    Restart(drawLineCount);
    return Clock::duration::zero();
  }
  return std::max(wait, Clock::duration::zero());
}

void Pacer::Restart(std::uint64_t drawLineCount) {
  startTime_ = now_();
  startCount_ = drawLineCount;
}

void Pacer::SetPace(SegmentsPerSecond pace, std::uint64_t drawLineCount) {
  pace_ = pace;
  Restart(drawLineCount);
}

}  // namespace fractales
