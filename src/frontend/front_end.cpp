/*
 * Runs between the program, which reads keys and counts segments, and a host that shows pictures
 * and yields events. ReadKey blocks until there is a key, while PollKey returns at once if the
 * drawing is on time, with or without one. Both reach the host's events through Wait, during which
 * the host calls back into Push; Push fills the keyboard, carries out commands or sets flags that
 * the code after the wait acts on. QuietUntil rests on the next clock reading, which PollKey moves
 * forward.
 */
#include "frontend/front_end.h"

#include <algorithm>

namespace fractales {
namespace {

// Sleeps shorter than this oversleep more than they last.
constexpr auto kShortestSleep = std::chrono::milliseconds(1);

}  // namespace

FrontEnd::FrontEnd(Host& host, const ScreenModel& screen, KeyScript script, SegmentsPerSecond pace, Pacer::Now now)
    : host_(host), screen_(screen), feeder_(std::move(script)), pacer_(pace, std::move(now)) {}

void FrontEnd::Start() {
  // The desktop's Num Lock is known once the host has had its first events.
  Wait(Host::Duration::zero());
  if (const auto numLock = host_.DesktopNumLock()) keyboard_.SetNumLockState(*numLock);
  host_.SetTitle(PaceTitle(pacer_.Pace(), language_));
  host_.ShowPace(pacer_.Pace(), PaceTitle(pacer_.Pace(), language_), false);
}

char FrontEnd::ReadKey() {
  for (;;) {
    feeder_.PressDue(keyboard_, screen_.DrawLineCount());
    if (const auto key = keyboard_.Take()) {
      // The time spent waiting is no drawing time.
      pacer_.Restart(screen_.DrawLineCount());
      return key->character;
    }
    // When the script supplies a key at this point, the loop goes round to take it, without
    // presenting or waiting for the host.
    if (feeder_.PressOnWait(keyboard_, screen_.DrawLineCount())) continue;
    PresentIfChanged();
    Wait(Host::kForever);
  }
}

KeyText FrontEnd::PollKey() {
  HoldBackForPace();
  // Unpaced, a reading at count 3000 puts the next at 4024, and the polls between skip the clock.
  // With a pace, this branch is taken at every poll.
  if (screen_.DrawLineCount() >= nextClockReading_ || pacer_.Pace() != kNoPace) {
    nextClockReading_ = screen_.DrawLineCount() + kSegmentsBetweenClockReadings;
    const Clock::time_point now = pacer_.TimeNow();
    if (now - lastLook_ >= host_.EventInterval()) {
      Wait(Host::Duration::zero());
      PresentWhenDue(now);
    }
  }
  if (feeder_.AnyDue(screen_.DrawLineCount())) feeder_.PressDue(keyboard_, screen_.DrawLineCount());
  if (const auto key = keyboard_.Take()) return KeyText(*key);
  return {};
}

// Keys come from the host only while it looks at its events, and a paced
// drawing is held back at every segment; otherwise nothing can come before
// the next clock reading or the script's next key.
std::uint64_t FrontEnd::QuietUntil() const {
  if (pacer_.Pace() != kNoPace || !keyboard_.Empty()) return 0;
  return std::min(nextClockReading_, feeder_.NextDueCount());
}

void FrontEnd::HoldBackForPace() {
  if (pacer_.Pace() != kNoPace && drawingThumbnails_) {
    pacer_.DrawThumbnails(drawingThumbnails_(), screen_.DrawLineCount());
  }
  // A wait may end early, and an action during it may change the pace, so the remaining time is
  // worked out anew each round. A key in the keyboard ends the holding back even if the segment is
  // not yet due; at 10 segments a second it would otherwise sit for up to 100 ms.
  for (;;) {
    const auto wait = pacer_.WaitBefore(screen_.DrawLineCount());
    if (wait < kShortestSleep || !keyboard_.Empty()) return;
    PresentWhenDue(pacer_.TimeNow());
    Wait(wait);
  }
}

void FrontEnd::Wait(Host::Duration timeout) {
  host_.WaitForEvents(timeout, *this);
  lastLook_ = pacer_.TimeNow();
  // Push only records the quit. Throwing here, once the host has returned, keeps the exception
  // from unwinding through the host's event handling.
  if (quit_) throw ProgramExit{0, {}};
}

bool FrontEnd::Push(const HostAction& action) {
  using Kind = HostAction::Kind;
  switch (action.kind) {
    case Kind::kKeyboard:
      keyboard_.Apply(action.press);
      break;
    case Kind::kToggleFullscreen:
      host_.ToggleFullscreen();
      needsRepaint_ = true;
      break;
    case Kind::kSaveScreen:
      host_.SaveScreen(screen_);
      break;
    case Kind::kSlowerPace:
      ChangePace(SlowerPace(pacer_.Pace()));
      break;
    case Kind::kFasterPace:
      ChangePace(FasterPace(pacer_.Pace()));
      break;
    case Kind::kToggleProjector:
      host_.ToggleProjector();
      needsRepaint_ = true;
      break;
    case Kind::kToggleHelp:
      host_.ToggleHelp();
      needsRepaint_ = true;
      break;
    case Kind::kRepaint:
      needsRepaint_ = true;
      break;
    case Kind::kQuit:
      quit_ = true;
      break;
  }
  // A command such as a change of pace does not end the host's wait by itself; a key left from an
  // earlier action still does.
  return quit_ || !keyboard_.Empty();
}

void FrontEnd::PresentIfChanged() {
  // The flag starts true, so the first call presents even if the screen's generation is still 0.
  if (!needsRepaint_ && presentedGeneration_ == screen_.Generation()) return;
  host_.Present(screen_);
  presentedGeneration_ = screen_.Generation();
  needsRepaint_ = false;
  lastPresent_ = pacer_.TimeNow();
}

void FrontEnd::PresentWhenDue(Clock::time_point now) {
  if (now - lastPresent_ >= host_.FrameInterval()) PresentIfChanged();
}

void FrontEnd::ChangePace(SegmentsPerSecond pace) {
  pacer_.SetPace(pace, screen_.DrawLineCount());
  host_.SetTitle(PaceTitle(pacer_.Pace(), language_));
  host_.ShowPace(pacer_.Pace(), PaceTitle(pacer_.Pace(), language_), true);
}

}  // namespace fractales
