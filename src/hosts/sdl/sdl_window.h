#pragma once
// The desktop window that shows the screen model: a resizable window titled
// "fractales", the 640x480 screen as large as the window allows at 4:3, or by
// the largest whole factor, sharp and centred on black, in real pixels on
// high-DPI displays.

#include <SDL.h>

#include <chrono>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "base/checked.h"
#include "frontend/window_layout.h"
#include "services/screen_model.h"

namespace fractales {

struct WindowSettings {
  std::optional<int> scale;  // whole factor; default: the largest that fits the desktop
  bool fullscreen = false;
  Fit fit = Fit::kFill;
  bool projector = false;  // heavier lines, lighter dark colours: see projector_view.h
};

class SdlWindow {
 public:
  // Opens the window. Fails when none can be opened (no display, for one),
  // and is refused when the asked factor makes a window larger than any
  // display, naming the largest factor that fits.
  static Checked<std::unique_ptr<SdlWindow>> Open(const WindowSettings& settings);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  void Present(const ScreenModel& screen);
  void ToggleFullscreen();
  // `text` (UTF-8) over the picture for a moment, in fullscreen only, where
  // there is no title, or in the window too; screenshots never have it, as
  // they come from the screen.
  enum class NoteIn { kFullscreen, kWindowToo };
  void ShowNote(const std::string& text, NoteIn where = NoteIn::kFullscreen);
  // How long the note still shows; zero when there is none to take away.
  std::chrono::nanoseconds NoteTimeLeft() const;
  // The keys' overlay: `lines` (code page 437) in the screen's font on a
  // dark box over the middle of the picture, until hidden; like the note, it
  // is the window's, never the screen's.
  void ShowHelp(const std::vector<std::string>& lines);
  void HideHelp();
  bool HelpShown() const { return help_ != nullptr; }
  // Projector mode on or off from now on.
  void SetProjector(bool projector) { projector_ = projector; }
  bool Projector() const { return projector_; }
  void SetTitle(const std::string& title);
  // How often the display refreshes: no point in presenting more often.
  std::chrono::nanoseconds FrameInterval() const { return frameInterval_; }

 private:
  SdlWindow() = default;
  Checked<void> CreateWindowAndRenderer(const WindowSettings& settings);
  Checked<void> SizeToScale(std::optional<int> scale);
  void Close();
  void FillTexture(const ScreenModel& screen);
  void DrawScreen(const PixelRect& place);
  void DrawNote();
  void DrawHelp();
  bool Fullscreen() const;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  // The screen enlarged by a whole factor, then smoothed to the window's
  // size: sharp blocks with at most a one-pixel soft edge between them.
  SDL_Texture* enlarged_ = nullptr;
  int enlargedFactor_ = 0;
  SDL_Texture* note_ = nullptr;
  SDL_Point noteSize_{};
  NoteIn noteIn_ = NoteIn::kFullscreen;
  std::chrono::steady_clock::time_point noteUntil_{};
  SDL_Texture* help_ = nullptr;
  SDL_Point helpSize_{};
  Fit fit_ = Fit::kFill;
  bool projector_ = false;
  std::chrono::nanoseconds frameInterval_{};
  SDL_Point largestPoints_{kScreenWidth, kScreenHeight};  // the maximum size
};

// True when the desktop's Num Lock is on, as far as SDL can tell.
bool DesktopNumLockOn();

}  // namespace fractales
