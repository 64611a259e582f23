#pragma once
// The browser page as a host of the front end: keydown events become actions,
// and the front end's waits (a key, the pace, the browser's turn to paint and
// deliver events) suspend the program through Asyncify, so its sequential
// flow stays as it is. A key ends any wait at once. The page's on-screen keys
// come in through fractales_press_key, down the same road as the keyboard's.
//
// Implemented Host hooks (frontend/host.h):
//  [x] Present: the canvas, when the screen has changed
//  [x] WaitForEvents: DOM keys and the page's buttons as actions, through Asyncify
//  [x] ToggleFullscreen: the browser's fullscreen of the page's stage
//  [x] SaveScreen: the canvas downloaded as a PNG
//  [x] SetTitle: the document's title
//  [x] ShowPace: the page's #pace
//  [x] ToggleProjector: Ctrl+F10 and #projector, the page's projector view
//  [x] ToggleHelp: F1, ? and #help, the page's #keys-help overlay
//  [ ] DesktopNumLock: a page cannot read it; the program's own Num Lock holds
//  [ ] FrameInterval: the front end's default (16 ms)
//  [x] EventInterval: 10 ms, the browser's turn to paint and deliver events

#include <string_view>

#include "frontend/host.h"
#include "hosts/web/web_canvas.h"
#include "hosts/web/web_key_mapping.h"

namespace fractales {

class WebHost final : public Host {
 public:
  explicit WebHost(WebCanvas& canvas) : canvas_(canvas) {}
  WebHost(const WebHost&) = delete;
  WebHost& operator=(const WebHost&) = delete;

  // Starts listening to the page's keydown events.
  void Listen();
  // Once the program has ended, every key is the browser's again.
  void StopListening() { listening_ = false; }

  void Present(const ScreenModel& /*screen*/) override { canvas_.PresentIfChanged(); }
  void WaitForEvents(Duration timeout, ActionSink& sink) override;
  void ToggleFullscreen() override { WebCanvas::ToggleFullscreen(); }
  // Ctrl+F10 and F1 (or ?) do what the page's #projector and #help do.
  void ToggleProjector() override;
  void ToggleHelp() override;
  void SaveScreen(const ScreenModel& /*screen*/) override { WebCanvas::SaveScreen(); }
  void SetTitle(const std::string& title) override;
  // The page's #pace, at start and after each change.
  void ShowPace(SegmentsPerSecond pace, const std::string& title, bool changed) override;
  // The browser paints and delivers events only while the program waits: an
  // unpaced drawing gives it a turn this often.
  Duration EventInterval() const override { return std::chrono::milliseconds(10); }

  // Returns whether the page used the key (the browser then must not).
  bool OnKey(const DomKeyEvent& event);
  // One key in the key-script notation ("2", " ", "{esc}"); false when it is
  // not exactly one key or the program is not listening.
  bool OnScriptKey(std::string_view scriptKey);
  // The page's Slower and Faster buttons.
  void OnPaceButton(bool faster);

 private:
  bool Push(const HostAction& action);

  WebCanvas& canvas_;
  ActionSink* sink_ = nullptr;  // keys only arrive while the program waits
  bool listening_ = false;
};

}  // namespace fractales
