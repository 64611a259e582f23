#pragma once
// The page's keyboard and pace: keydown events become the program's keys,
// and the program's waits (a key, the pace, the browser's turn to paint and
// deliver events) suspend it through Asyncify, so its sequential flow stays
// as it is.

#include <cstdint>

#include "platform/key_source.h"
#include "platform/keyboard_model.h"
#include "platform/pacer.h"
#include "platform/screen_model.h"
#include "platform/web_key_mapping.h"

namespace fractales {

class WebKeyboard final : public KeySource {
 public:
  WebKeyboard(const ScreenModel& screen, SegmentsPerSecond pace);
  WebKeyboard(const WebKeyboard&) = delete;
  WebKeyboard& operator=(const WebKeyboard&) = delete;

  // Starts listening to the page's keydown events.
  void Listen();
  // Once the program has ended, every key is the browser's again.
  void StopListening() { listening_ = false; }

  char ReadKey() override;
  KeyText PollKey() override;
  void SetNumLock() override { keyboard_.SetNumLock(); }

  // Returns whether the page used the key (the browser then must not).
  bool OnKey(const DomKeyEvent& event);

 private:
  void Perform(const WebKeyAction& action);
  void ChangePace(SegmentsPerSecond pace);
  // Holds the drawing back to its pace, and lets the browser paint and
  // deliver keys at least once per frame when there is no pace.
  void KeepPace();

  const ScreenModel& screen_;
  KeyboardModel keyboard_;
  Pacer pacer_;
  bool listening_ = false;
  double lastYieldMs_ = 0;
};

}  // namespace fractales
