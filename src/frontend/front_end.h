#pragma once
// The front end that every interactive host shares: the program's keyboard,
// the pace of its drawings and the keys of a script, over a Host that only
// shows the screen and turns its events into actions.
//
// The program reads its keys here. ReadKey shows the screen and lets the host
// wait for events until a key comes; PollKey, asked after every segment,
// holds the drawing back to its pace, lets the host look at its events every
// so often and shows the screen at the display's refresh rate; unpaced, it
// says how many segments it will have nothing to say (QuietUntil), so that
// those polls are not made. A quit action ends the program from wherever it
// is.

#include <chrono>
#include <cstdint>
#include <functional>

#include "frontend/host.h"
#include "frontend/pacer.h"
#include "scripts/script_feeder.h"
#include "services/key_source.h"
#include "services/keyboard_model.h"
#include "services/screen_model.h"

namespace fractales {

class FrontEnd final : public KeySource, public ActionSink {
 public:
  // Keys of `script` arrive as if typed, before the host's.
  FrontEnd(Host& host, const ScreenModel& screen, KeyScript script, SegmentsPerSecond pace,
           Pacer::Now now = Pacer::Clock::now);
  FrontEnd(const FrontEnd&) = delete;
  FrontEnd& operator=(const FrontEnd&) = delete;

  // The host's first events, the desktop's Num Lock and the pace in the
  // title; may already end the program (the window closed at once).
  void Start();
  // The language of the window's own words (its title), before Start.
  void SetLanguage(Language language) { language_ = language; }
  // Tells whether the program draws the gallery's thumbnails now, which are
  // held to ThumbnailPace (none given: no drawing is a thumbnail).
  void SetThumbnailTest(std::function<bool()> drawingThumbnails) { drawingThumbnails_ = std::move(drawingThumbnails); }

  // Reading the clock costs as much as drawing a short segment natively,
  // and in the page, a call out to the browser, as much as twenty: unpaced,
  // it is read every so many segments, still every few tens of microseconds,
  // and the polls in between are not made.
  static constexpr std::uint64_t kSegmentsBetweenClockReadings = 1024;

  char ReadKey() override;
  KeyText PollKey() override;
  void SetNumLock() override { keyboard_.SetNumLock(); }
  std::uint64_t QuietUntil() const override;

  // Carries out one action; true when the host should end its wait, because
  // the program has a key to read or must quit.
  bool Push(const HostAction& action) override;

  SegmentsPerSecond Pace() const { return pacer_.Pace(); }
  bool NumLock() const { return keyboard_.NumLock(); }

 private:
  using Clock = Pacer::Clock;

  void HoldBackForPace();
  void Wait(Host::Duration timeout);
  void PresentIfChanged();
  void PresentWhenDue(Clock::time_point now);
  void ChangePace(SegmentsPerSecond pace);

  Host& host_;
  const ScreenModel& screen_;
  KeyboardModel keyboard_;
  ScriptFeeder feeder_;
  Pacer pacer_;
  Language language_ = Language::kSpanish;
  std::function<bool()> drawingThumbnails_;
  Clock::time_point lastLook_{};
  Clock::time_point lastPresent_{};
  std::uint64_t presentedGeneration_ = 0;
  std::uint64_t nextClockReading_ = 0;  // the DrawLine count at which an unpaced poll reads the clock
  bool needsRepaint_ = true;
  bool quit_ = false;
};

}  // namespace fractales
