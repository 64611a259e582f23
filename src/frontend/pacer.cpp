/*
 * Parses, names and steps paces, and works out how long a segment must be held back. Pacer keeps
 * an origin, a time with the segment count at that time, and derives each due time from it rather
 * than from the segment before. A change of rate moves the origin to the present, or the segments
 * already drawn would be timed anew at the new rate. No pace is the value 0, so it has to be dealt
 * with before any division or comparison of paces.
 */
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
  // Parsing stops at the first character that is no digit, so "50x" yields 50 and only the check
  // of the end refuses it. A typed 0 is refused because it would be taken for kNoPace.
  if (error != std::errc{} || end != text.data() + text.size() || pace == 0 || pace > kHighestPace) {
    return std::nullopt;
  }
  return pace;
}

std::string PaceLabel(SegmentsPerSecond pace) { return pace == kNoPace ? "max" : std::to_string(pace); }

std::string PaceTitle(SegmentsPerSecond pace, Language language) {
  return FilledIn(TextOf(language, "window.title"), {{"pace", PaceLabel(pace)}});
}

SegmentsPerSecond SlowerPace(SegmentsPerSecond pace) {
  if (pace == kNoPace) return kFastestPace;
  if (pace <= kSlowestPace) return pace;
  // The last step below the pace: one exists, the first being below it.
  const auto above = std::lower_bound(kPaceSteps.begin(), kPaceSteps.end(), pace);
  // For 5000 the search finds 5000 itself and the answer is 500; for 7000 it finds 50,000 and the
  // answer is 5000.
  return *(above - 1);
}

SegmentsPerSecond FasterPace(SegmentsPerSecond pace) {
  if (pace == kNoPace) return kNoPace;
  const auto above = std::upper_bound(kPaceSteps.begin(), kPaceSteps.end(), pace);
  return above == kPaceSteps.end() ? kNoPace : *above;
}

SegmentsPerSecond ThumbnailPace(SegmentsPerSecond chosen) {
  // Without the test, the maximum would turn no pace, being 0, into 5000.
  return chosen == kNoPace ? kNoPace : std::max(chosen, kDefaultPace);
}

Pacer::Pacer(SegmentsPerSecond pace, Now now) : pace_(pace), now_(std::move(now)), startTime_(now_()) {}

Pacer::Clock::time_point Pacer::DueTime(std::uint64_t drawLineCount) const {
  // In whole nanoseconds from the start, so rounding never accumulates.
  const std::uint64_t segments = drawLineCount - startCount_;
  const SegmentsPerSecond pace = PaceNow();
  const auto whole = std::chrono::seconds(segments / pace);
  // At 5000 a second, 12,500 segments give 2 s and a remainder of 2500, which is 500,000,000 ns.
  // Splitting off the whole seconds keeps the product below 10^18 for paces up to kHighestPace,
  // within 64 bits. The pace must not be 0 here; WaitBefore returns earlier in that case.
  const auto part = std::chrono::nanoseconds((segments % pace) * 1'000'000'000 / pace);
  return startTime_ + std::chrono::duration_cast<Clock::duration>(whole + part);
}

Pacer::Clock::duration Pacer::WaitBefore(std::uint64_t drawLineCount) {
  if (PaceNow() == kNoPace) return Clock::duration::zero();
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

void Pacer::DrawThumbnails(bool thumbnails, std::uint64_t drawLineCount) {
  if (thumbnails == thumbnails_) return;
  const SegmentsPerSecond before = PaceNow();
  thumbnails_ = thumbnails;
  // A chosen pace of 500 becomes 5000 for thumbnails, so counting restarts; one of 50,000 stays as
  // it is and the count runs on.
  if (PaceNow() != before) Restart(drawLineCount);
}

}  // namespace fractales
