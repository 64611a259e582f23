#pragma once
// The desktop window as a host of the front end: it shows the screen, waits
// in SDL's event queue and turns SDL's events into actions. Closing the
// window (or SIGINT, SIGTERM, which SDL turns into a quit) ends the program.
//
// Implemented Host hooks (frontend/host.h):
//  [x] Present: the screen, scaled by the fit, at most once a display frame
//  [x] WaitForEvents: SDL's events as actions (keys, keypad, Num Lock, commands)
//  [x] ToggleFullscreen: desktop fullscreen
//  [x] SaveScreen: Ctrl+F5, the next free fractales-NNNN.png where it started
//  [x] SetTitle: the window's title
//  [x] ShowPace: in the title, and a moment on the screen in fullscreen
//  [x] ToggleProjector: Ctrl+F10, the projector's look over the picture
//  [x] ToggleHelp: F1, the keys' overlay over the picture
//  [x] DesktopNumLock: the desktop's Num Lock at start
//  [x] FrameInterval: the display's refresh rate
//  [ ] EventInterval: the front end's default (1 ms)

#include <iosfwd>
#include <string>

#include <string>
#include <vector>

#include "frontend/host.h"
#include "hosts/sdl/sdl_key_mapping.h"
#include "hosts/sdl/sdl_window.h"

namespace fractales {

class SdlHost final : public Host {
 public:
  // A saved screenshot's name goes to `messages`, problems to `errors`.
  // `helpLines` are the keys' overlay's, in code page 437 (keys_help.h).
  SdlHost(SdlWindow& window, std::ostream& messages, std::ostream& errors, std::vector<std::string> helpLines = {})
      : window_(window), messages_(messages), errors_(errors), helpLines_(std::move(helpLines)) {}

  void Present(const ScreenModel& screen) override;
  void WaitForEvents(Duration timeout, ActionSink& sink) override;
  void ToggleFullscreen() override { window_.ToggleFullscreen(); }
  // Ctrl+F5: the next free fractales-NNNN.png in the current folder; its
  // name shows in the window too when no one sees the program's output.
  void SaveScreen(const ScreenModel& screen) override;
  void SetTitle(const std::string& title) override { window_.SetTitle(title); }
  // In fullscreen, where the title is hidden, the new pace shows a moment.
  void ShowPace(SegmentsPerSecond pace, const std::string& title, bool changed) override;
  std::optional<bool> DesktopNumLock() const override { return DesktopNumLockOn(); }
  Duration FrameInterval() const override { return window_.FrameInterval(); }
  // Ctrl+F10 and F1: over the picture, never in the screen.
  void ToggleProjector() override { window_.SetProjector(!window_.Projector()); }
  void ToggleHelp() override;

 private:
  void Handle(const SDL_Event& event, ActionSink& sink);
  void NoteIfUnseen(const std::string& line);

  SdlWindow& window_;
  std::ostream& messages_;
  std::ostream& errors_;
  std::vector<std::string> helpLines_;
  SdlKeyTranslator translator_;
  int presents_ = 0;
  const ScreenModel* shown_ = nullptr;  // to present again when the note goes
};

}  // namespace fractales
