#include "hosts/sdl/sdl_window.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

#include "hosts/sdl/sdl_library.h"
#include "services/palette.h"
#include "frontend/window_layout.h"

namespace fractales {
namespace {

constexpr int kDefaultRefreshRate = 60;

bool IsInvisibleDriver(const char* name) {
  return std::strcmp(name, "offscreen") == 0 || std::strcmp(name, "dummy") == 0 || std::strcmp(name, "evdev") == 0;
}

// The drivers that show something on a desktop. Left alone, SDL falls back to
// an invisible one when there is no display, and its Wayland probe complains
// on standard error where no session was ever started. A driver the user
// names in SDL_VIDEODRIVER is always respected.
void ChooseVideoDrivers() {
  if (std::getenv("SDL_VIDEODRIVER") != nullptr) return;
  std::string drivers;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const char* name = SDL_GetVideoDriver(i);
    if (IsInvisibleDriver(name) || std::strcmp(name, "KMSDRM") == 0) continue;
    if (std::strcmp(name, "wayland") == 0 && std::getenv("XDG_RUNTIME_DIR") == nullptr) continue;
    if (!drivers.empty()) drivers += ',';
    drivers += name;
  }
  SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
}

Failure WindowUnavailable(const std::string& reason) {
  return Failed("cannot open a window: " + reason + "; use --headless to run without one");
}

// The window's class is the program's id, the name its desktop entry gives as
// StartupWMClass (and Wayland matches to the entry's file name), so docks pair
// the window with its launcher. SDL 2 reads it from its environment only; a
// class the user sets there is kept.
void NameWindowClass() {
  SDL_setenv("SDL_VIDEO_X11_WMCLASS", FRACTALES_APP_ID, 0);
  SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", FRACTALES_APP_ID, 0);
}

Checked<void> StartVideo() {
  if (const Checked<void> loaded = LoadSdl(); !loaded) return WindowUnavailable(loaded.message());
  NameWindowClass();
  ChooseVideoDrivers();
  // The program has its own main, never SDL's (which Windows builds offer).
  SDL_SetMainReady();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return WindowUnavailable(SDL_GetError());
  const char* driver = SDL_GetCurrentVideoDriver();
  if (std::getenv("SDL_VIDEODRIVER") == nullptr && driver != nullptr && IsInvisibleDriver(driver)) {
    SDL_Quit();
    return WindowUnavailable(std::string("no display (SDL chose its invisible '") + driver + "' driver)");
  }
  return {};
}

std::array<std::uint32_t, kColourCount> ArgbPalette() {
  std::array<std::uint32_t, kColourCount> argb{};
  for (int i = 0; i < kColourCount; ++i) {
    const Rgb& c = Palette8Bit()[static_cast<std::size_t>(i)];
    argb[static_cast<std::size_t>(i)] = 0xFF000000u | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
  }
  return argb;
}

std::chrono::nanoseconds RefreshInterval(SDL_Window* window) {
  SDL_DisplayMode mode{};
  int rate = kDefaultRefreshRate;
  if (SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0) rate = mode.refresh_rate;
  return std::chrono::nanoseconds(1'000'000'000 / rate);
}

// The largest width and height of the displays, in points.
SDL_Point LargestDisplay() {
  SDL_Point largest{kScreenWidth, kScreenHeight};
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(i, &bounds) != 0) continue;
    largest.x = std::max(largest.x, bounds.w);
    largest.y = std::max(largest.y, bounds.h);
  }
  return largest;
}

Checked<void> CheckScaleFits(int scale, SDL_Point largestPixels) {
  const int fitting = FittingScale(largestPixels.x, largestPixels.y);
  if (scale <= fitting) return {};
  return Refused("--scale " + std::to_string(scale) + " needs " + std::to_string(kScreenWidth * scale) + "x" +
                 std::to_string(kScreenHeight * scale) + " pixels; the largest display has " +
                 std::to_string(largestPixels.x) + "x" + std::to_string(largestPixels.y) +
                 ", where the largest is --scale " + std::to_string(fitting));
}

}  // namespace

Checked<std::unique_ptr<SdlWindow>> SdlWindow::Open(const WindowSettings& settings) {
  TRY(StartVideo());
  // Closed again, SDL with it, when it cannot be made whole.
  std::unique_ptr<SdlWindow> window(new SdlWindow());
  TRY(window->CreateWindowAndRenderer(settings));
  return window;
}

SdlWindow::~SdlWindow() { Close(); }

void SdlWindow::Close() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  SDL_Quit();
}

Checked<void> SdlWindow::CreateWindowAndRenderer(const WindowSettings& settings) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  // Hidden until it has its size, so it never flashes at the wrong one.
  window_ = SDL_CreateWindow("fractales", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kScreenWidth, kScreenHeight,
                             SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_ == nullptr) return WindowUnavailable(SDL_GetError());
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (renderer_ == nullptr) return WindowUnavailable(SDL_GetError());
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kScreenWidth,
                               kScreenHeight);
  if (texture_ == nullptr) return WindowUnavailable(SDL_GetError());
  TRY(SizeToScale(settings.scale));
  SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  if (settings.fullscreen) SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  SDL_ShowWindow(window_);
  frameInterval_ = RefreshInterval(window_);
  return {};
}

// The factor counts real pixels: on a 200% display a window of 640x480
// points is already 1280x960 pixels.
Checked<void> SdlWindow::SizeToScale(std::optional<int> scale) {
  int pointsWide = 0, pointsHigh = 0, pixelsWide = 0, pixelsHigh = 0;
  SDL_GetWindowSize(window_, &pointsWide, &pointsHigh);
  SDL_GetWindowSizeInPixels(window_, &pixelsWide, &pixelsHigh);
  const double density = pointsWide > 0 && pixelsWide > 0 ? static_cast<double>(pixelsWide) / pointsWide : 1.0;
  // No larger than a display: a window that the window system or the
  // graphics driver cannot make would end the program in their code.
  const SDL_Point largest = LargestDisplay();
  SDL_SetWindowMaximumSize(window_, largest.x, largest.y);
  largestPoints_ = largest;
  if (scale) {
    TRY(CheckScaleFits(*scale, {static_cast<int>(largest.x * density), static_cast<int>(largest.y * density)}));
  } else {
    SDL_Rect usable{0, 0, kScreenWidth, kScreenHeight};
    SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &usable);
    scale = InitialScale(static_cast<int>(usable.w * density), static_cast<int>(usable.h * density));
  }
  const auto points = [&](int pixels) { return static_cast<int>(pixels * *scale / density + 0.5); };
  SDL_SetWindowSize(window_, points(kScreenWidth), points(kScreenHeight));
  return {};
}

void SdlWindow::Present(const ScreenModel& screen) {
  // With no window manager to keep the maximum size, a window can still be
  // made larger than any display, and the graphics driver fails to draw it:
  // it is brought back to the maximum instead, and drawn when it gets there.
  int pointsWide = 0, pointsHigh = 0;
  SDL_GetWindowSize(window_, &pointsWide, &pointsHigh);
  if (pointsWide > largestPoints_.x || pointsHigh > largestPoints_.y) {
    SDL_SetWindowSize(window_, std::min(pointsWide, largestPoints_.x), std::min(pointsHigh, largestPoints_.y));
    return;
  }
  static const std::array<std::uint32_t, kColourCount> kArgb = ArgbPalette();
  void* texels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, nullptr, &texels, &pitch) == 0) {
    const Framebuffer& pixels = screen.Pixels();
    for (int y = 0; y < kScreenHeight; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(texels) + y * pitch);
      const std::uint8_t* source = pixels.data() + y * kScreenWidth;
      for (int x = 0; x < kScreenWidth; ++x) row[x] = kArgb[source[x] & 0x0F];
    }
    SDL_UnlockTexture(texture_);
  }
  int drawableWide = 0, drawableHigh = 0;
  SDL_GetRendererOutputSize(renderer_, &drawableWide, &drawableHigh);
  const PixelRect place = CentredScreen(drawableWide, drawableHigh, FittingScale(drawableWide, drawableHigh));
  const SDL_Rect target{place.x, place.y, place.width, place.height};
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, &target);
  SDL_RenderPresent(renderer_);
}

void SdlWindow::ToggleFullscreen() {
  const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlWindow::SetTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

bool DesktopNumLockOn() { return (SDL_GetModState() & KMOD_NUM) != 0; }

}  // namespace fractales
