/*
 * Brings scripted keys and SDL events together in one KeyboardModel, from which ReadKey and
 * PollKey take the program's keys. Events come in through PumpEvents or WaitForEvents, pass
 * through Handle and the translator, and end in Apply, which queues a key or carries out a window
 * command. The same calls keep the window painted, so it stays alive only while the program keeps
 * reading or polling.
 */
#include "platform/window_keyboard.h"

#include <filesystem>
#include <ostream>

#include "platform/numbered_screenshot.h"
#include "platform/png_writer.h"

namespace fractales {
namespace {

// Pumping costs microseconds on X11: often enough that a key stops a drawing
// within a frame, rarely enough to cost the drawing nothing.
constexpr auto kPumpInterval = std::chrono::milliseconds(1);
// Sleeps shorter than this oversleep more than they last.
constexpr auto kShortestSleep = std::chrono::milliseconds(1);
constexpr auto kWaitForever = std::chrono::milliseconds(-1);
// Reading the clock costs as much as drawing a short segment: unpaced, it is
// read every so many segments, still many times a millisecond.
constexpr unsigned kPollsBetweenClockReadings = 64;

}  // namespace

WindowKeyboard::WindowKeyboard(SdlWindow& window, const ScreenModel& screen, KeyScript script,
                               SegmentsPerSecond pace, std::ostream& messages, std::ostream& errors)
    : window_(window), screen_(screen), feeder_(std::move(script)), pacer_(pace), messages_(messages), errors_(errors) {
  // The desktop's Num Lock is known once the window has had its first events.
  PumpEvents();
  // Set after the pump, this also overrides any Num Lock change those first events made.
  keyboard_.SetNumLockState(DesktopNumLockOn());
  ShowPaceInTitle();
}

char WindowKeyboard::ReadKey() {
  for (;;) {
    feeder_.PressDue(keyboard_, screen_.DrawLineCount());
    if (const auto key = keyboard_.Take()) {
      // The time spent waiting is no drawing time.
      pacer_.Restart(screen_.DrawLineCount());
      return key->character;
    }
    // Scripted keys that wait for a read go in only when the queue is empty; the loop then takes
    // them without sleeping.
    if (feeder_.PressOnWait(keyboard_, screen_.DrawLineCount())) continue;
    // Shown whatever the frame interval says: segments drawn since the last frame would otherwise
    // stay unseen for the whole wait.
    PresentIfChanged();
    WaitForEvents(kWaitForever);
  }
}

KeyText WindowKeyboard::PollKey() {
  HoldBackForPace();
  // The count goes up on each poll, paced or not. With a pace set the clock is read every time,
  // since segments may then be far apart.
  if (++pollsSinceClockReading_ >= kPollsBetweenClockReadings || pacer_.Pace() != kNoPace) {
    pollsSinceClockReading_ = 0;
    const Clock::time_point now = Clock::now();
    if (now - lastPump_ >= kPumpInterval) {
      PumpEvents();
      PresentWhenDue(now);
    }
  }
  if (feeder_.AnyDue(screen_.DrawLineCount())) feeder_.PressDue(keyboard_, screen_.DrawLineCount());
  if (const auto key = keyboard_.Take()) return KeyText(*key);
  return {};
}

void WindowKeyboard::HoldBackForPace() {
  for (;;) {
    const auto wait = pacer_.WaitBefore(screen_.DrawLineCount());
    // A queued key ends the hold at once, so a slow pace does not delay the answer to it.
    if (wait < kShortestSleep || !keyboard_.Empty()) return;
    PresentWhenDue(Clock::now());
    // The cast rounds down: a wait of 2.7 ms sleeps 2, and the 0.7 left is below the shortest
    // sleep. An event can end the sleep early, so the loop asks the pacer again.
    WaitForEvents(std::chrono::duration_cast<std::chrono::milliseconds>(wait));
  }
}

void WindowKeyboard::PumpEvents() {
  lastPump_ = Clock::now();
  SDL_PumpEvents();
  // SDL_PeepEvents only empties the queue and gathers nothing new, so each call pumps once.
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) Handle(event);
}

void WindowKeyboard::WaitForEvents(std::chrono::milliseconds timeout) {
  SDL_Event event;
  const int got = timeout.count() < 0 ? SDL_WaitEvent(&event)
                                      : SDL_WaitEventTimeout(&event, static_cast<int>(timeout.count()));
  // On 0 the wait timed out or failed and `event` was not filled in, so it must not be handled.
  if (got != 0) Handle(event);
  PumpEvents();
}

void WindowKeyboard::Handle(const SDL_Event& event) {
  // Thrown, not returned, so that it leaves whichever read, poll or hold is running, and even the
  // constructor.
  if (event.type == SDL_QUIT) throw ProgramExit{0};
  if (event.type == SDL_WINDOWEVENT) {
    // The window's contents may be lost or resized though the screen's generation is the same, so
    // this flag forces the next present.
    windowNeedsRedraw_ = true;
    return;
  }
  // Num Lock is read once per event; a toggle counts from the next event on.
  for (const WindowKey& key : translator_.Translate(event, keyboard_.NumLock())) Apply(key);
}

void WindowKeyboard::Apply(const WindowKey& key) {
  switch (key.kind) {
    case WindowKey::Kind::kKey:
      keyboard_.Press(key.key);
      break;
    case WindowKey::Kind::kToggleNumLock:
      keyboard_.ToggleNumLock();
      break;
    case WindowKey::Kind::kToggleFullscreen:
      window_.ToggleFullscreen();
      windowNeedsRedraw_ = true;
      break;
    case WindowKey::Kind::kScreenshot:
      SaveScreenshot();
      break;
    case WindowKey::Kind::kHalvePace:
      ChangePace(HalvedPace(pacer_.Pace()));
      break;
    case WindowKey::Kind::kDoublePace:
      ChangePace(DoubledPace(pacer_.Pace()));
      break;
  }
}

void WindowKeyboard::PresentIfChanged() {
  if (!windowNeedsRedraw_ && presentedGeneration_ == screen_.Generation()) return;
  window_.Present(screen_);
  presentedGeneration_ = screen_.Generation();
  windowNeedsRedraw_ = false;
  lastPresent_ = Clock::now();
}

void WindowKeyboard::PresentWhenDue(Clock::time_point now) {
  // A change that comes too early is not lost: the generations still differ, so a later call shows
  // it.
  if (now - lastPresent_ >= window_.FrameInterval()) PresentIfChanged();
}

void WindowKeyboard::SaveScreenshot() {
  std::string error;
  const auto path = SaveNumberedScreenshot(".", EncodeScreenPng(screen_.Pixels()), error);
  if (!path) {
    // A failed save is only reported, and the program goes on.
    errors_ << "fractales: " << error << "\n" << std::flush;
    return;
  }
  messages_ << "fractales: saved " << path->filename().string() << "\n" << std::flush;
}

void WindowKeyboard::ChangePace(SegmentsPerSecond pace) {
  pacer_.SetPace(pace, screen_.DrawLineCount());
  ShowPaceInTitle();
}

void WindowKeyboard::ShowPaceInTitle() {
  window_.SetTitle(PaceTitle(pacer_.Pace()));
}

}  // namespace fractales
