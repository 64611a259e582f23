#pragma once
// The desktop window that shows the screen model: a resizable window titled
// "fractales", the 640x480 screen scaled by a whole factor with sharp pixels
// and centred on black, in real pixels on high-DPI displays.

#include <SDL.h>

#include <chrono>
#include <optional>
#include <memory>
#include <string>

#include "base/checked.h"
#include "services/screen_model.h"

namespace fractales {

struct WindowSettings {
  std::optional<int> scale;  // whole factor; default: the largest that fits the desktop
  bool fullscreen = false;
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
  void SetTitle(const std::string& title);
  // How often the display refreshes: no point in presenting more often.
  std::chrono::nanoseconds FrameInterval() const { return frameInterval_; }

 private:
  SdlWindow() = default;
  Checked<void> CreateWindowAndRenderer(const WindowSettings& settings);
  Checked<void> SizeToScale(std::optional<int> scale);
  void Close();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::chrono::nanoseconds frameInterval_{};
  SDL_Point largestPoints_{kScreenWidth, kScreenHeight};  // the maximum size
};

// True when the desktop's Num Lock is on, as far as SDL can tell.
bool DesktopNumLockOn();

}  // namespace fractales
