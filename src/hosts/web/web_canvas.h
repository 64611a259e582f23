#pragma once
// The page's canvas (id "screen", a 640x480 backing store) presenting the
// screen model: repainted once per animation frame, and only when the screen
// has changed (the rectangle that did), and its text rows and name handed to the page for screen
// readers whenever they change. Scaling, fullscreen and saving the picture are the page's
// (web/page.js); this class hands them the pixels.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "frontend/window_layout.h"
#include "hosts/web/web_canvas_rgba.h"
#include "hosts/web/web_screen_label.h"
#include "program/program_state.h"
#include "services/screen_model.h"

namespace fractales {

class WebCanvas {
 public:
  explicit WebCanvas(const ScreenModel& screen);
  WebCanvas(const WebCanvas&) = delete;
  WebCanvas& operator=(const WebCanvas&) = delete;

  // Repaints on every animation frame from now on, whatever the program is
  // doing, as long as it gives the browser its turn.
  void StartPresenting();
  void PresentIfChanged();
  // The figure the canvas's name speaks of, and the figure and order whose
  // numbers the page's panel shows, come from here.
  void Follow(const ProgramState& state) { state_ = &state; }

  // A whole factor, or as large as the browser window allows by the fit.
  static void SetFit(std::optional<int> scale, Fit fit);
  // Heavier lines and lighter dark colours on the page, from the next frame
  // on, and the page's #projector says so; the canvas itself keeps the
  // program's screen. The page's switch comes in through
  // fractales_set_projector.
  void ShowForProjector(bool projector);
  static void ToggleFullscreen();
  // Downloads what the canvas shows as a PNG file.
  static void SaveScreen();
  // The black screen and the line under it once the program has ended.
  void ShowEnded();
  // The keys that bring the program back to the screen it shows now
  // (web_screen_label.h), for the page to start again there.
  std::string ReturningKeys() const;
  // A one-line message under the canvas (a bad URL parameter, say).
  static void ShowMessage(const char* utf8);

 private:
  void DescribeIfChanged();
  void ShowNumbersIfChanged();

  const ScreenModel& screen_;
  const ProgramState* state_ = nullptr;
  std::optional<std::pair<int, int>> numbersShown_;  // figure and order
  std::string describedText_;
  SeenScreen seen_;
  CanvasRgba rgba_;
  std::vector<std::uint8_t> projectorRgba_;
  bool projector_ = false;
  std::optional<std::uint64_t> presentedGeneration_;
  bool described_ = false;
};

}  // namespace fractales
