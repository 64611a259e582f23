#pragma once
// The keyboard of the window, and the clock of its drawings. The program
// reads its keys here: ReadKey shows the screen and sleeps in SDL's event
// wait until a key comes; PollKey, called after every segment, holds the
// drawing back to its pace, pumps the window's events every millisecond or
// so and shows the screen at the display's refresh rate. Closing the window
// (or SIGINT, SIGTERM) ends the program from wherever it is.

#include <SDL.h>

#include <chrono>
#include <iosfwd>

#include "platform/key_source.h"
#include "platform/keyboard_model.h"
#include "platform/pacer.h"
#include "platform/screen_model.h"
#include "platform/script_feeder.h"
#include "platform/sdl_key_mapping.h"
#include "platform/sdl_window.h"

namespace fractales {

class WindowKeyboard final : public KeySource {
 public:
  // Keys of `script` arrive as if typed, before the real keyboard's; a
  // screenshot's name goes to `messages`, problems to `errors`.
  WindowKeyboard(SdlWindow& window, const ScreenModel& screen, KeyScript script, SegmentsPerSecond pace,
                 std::ostream& messages, std::ostream& errors);

  char ReadKey() override;
  KeyText PollKey() override;
  void SetNumLock() override { keyboard_.SetNumLock(); }

 private:
  using Clock = std::chrono::steady_clock;

  void HoldBackForPace();
  void PumpEvents();
  // Waits up to `timeout` (forever if negative) for events, then handles all.
  void WaitForEvents(std::chrono::milliseconds timeout);
  void Handle(const SDL_Event& event);
  void Apply(const WindowKey& key);
  void PresentIfChanged();
  void PresentWhenDue(Clock::time_point now);
  void SaveScreenshot();
  void ChangePace(SegmentsPerSecond pace);
  void ShowPaceInTitle();

  SdlWindow& window_;
  const ScreenModel& screen_;
  KeyboardModel keyboard_;
  ScriptFeeder feeder_;
  SdlKeyTranslator translator_;
  Pacer pacer_;
  std::ostream& messages_;
  std::ostream& errors_;
  Clock::time_point lastPump_{};
  Clock::time_point lastPresent_{};
  std::uint64_t presentedGeneration_ = 0;
  unsigned pollsSinceClockReading_ = 0;
  bool windowNeedsRedraw_ = true;
};

}  // namespace fractales
