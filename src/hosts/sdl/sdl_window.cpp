#include "hosts/sdl/sdl_window.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "frontend/projector_view.h"
#include "hosts/sdl/sdl_library.h"
#include "services/cp437.h"
#include "services/glyphs.h"
#include "services/palette.h"

namespace fractales {
namespace {

constexpr int kDefaultRefreshRate = 60;
constexpr auto kNoteTime = std::chrono::seconds(2);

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

std::array<std::uint32_t, kColourCount> ArgbPalette(const std::array<Rgb, kColourCount>& palette) {
  std::array<std::uint32_t, kColourCount> argb{};
  for (int i = 0; i < kColourCount; ++i) {
    const Rgb& c = palette[static_cast<std::size_t>(i)];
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
  if (note_ != nullptr) SDL_DestroyTexture(note_);
  if (help_ != nullptr) SDL_DestroyTexture(help_);
  if (enlarged_ != nullptr) SDL_DestroyTexture(enlarged_);
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  note_ = nullptr;
  help_ = nullptr;
  enlarged_ = nullptr;
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  SDL_Quit();
}

Checked<void> SdlWindow::CreateWindowAndRenderer(const WindowSettings& settings) {
  fit_ = settings.fit;
  projector_ = settings.projector;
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
  SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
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
  PixelRect size{0, 0, kScreenWidth, kScreenHeight};
  if (scale) {
    TRY(CheckScaleFits(*scale, {static_cast<int>(largest.x * density), static_cast<int>(largest.y * density)}));
    size = PixelRect{0, 0, kScreenWidth * *scale, kScreenHeight * *scale};
  } else {
    SDL_Rect usable{0, 0, kScreenWidth, kScreenHeight};
    SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &usable);
    size = InitialWindow(static_cast<int>(usable.w * density), static_cast<int>(usable.h * density), fit_);
  }
  const auto points = [&](int pixels) { return static_cast<int>(pixels / density + 0.5); };
  SDL_SetWindowSize(window_, points(size.width), points(size.height));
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
  FillTexture(screen);
  int drawableWide = 0, drawableHigh = 0;
  SDL_GetRendererOutputSize(renderer_, &drawableWide, &drawableHigh);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  DrawScreen(PlacedScreen(drawableWide, drawableHigh, fit_));
  DrawHelp();
  DrawNote();
  SDL_RenderPresent(renderer_);
}

void SdlWindow::FillTexture(const ScreenModel& screen) {
  static const std::array<std::uint32_t, kColourCount> kArgb = ArgbPalette(Palette8Bit());
  static const std::array<std::uint32_t, kColourCount> kProjectorArgb = ArgbPalette(ProjectorPalette());
  const auto& argb = projector_ ? kProjectorArgb : kArgb;
  void* texels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, nullptr, &texels, &pitch) != 0) return;
  const Framebuffer heavy = projector_ ? ProjectorPixels(screen.Pixels()) : Framebuffer{};
  const Framebuffer& pixels = projector_ ? heavy : screen.Pixels();
  for (int y = 0; y < kScreenHeight; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(texels) + y * pitch);
    const std::uint8_t* source = pixels.data() + y * kScreenWidth;
    for (int x = 0; x < kScreenWidth; ++x) row[x] = argb[source[x] & 0x0F];
  }
  SDL_UnlockTexture(texture_);
}

// At a whole factor the screen goes straight to the window, pixel for pixel;
// at any other size it is enlarged by the whole factor below and smoothed
// the rest of the way. Where the renderer cannot draw into a texture, the
// blocks stay sharp but uneven.
void SdlWindow::DrawScreen(const PixelRect& place) {
  const SDL_Rect target{place.x, place.y, place.width, place.height};
  const int whole = FittingScale(place.width, place.height);
  const bool exact = place.width == kScreenWidth * whole && place.height == kScreenHeight * whole;
  if (!exact && enlargedFactor_ != whole && SDL_RenderTargetSupported(renderer_) == SDL_TRUE) {
    if (enlarged_ != nullptr) SDL_DestroyTexture(enlarged_);
    enlarged_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kScreenWidth * whole,
                                  kScreenHeight * whole);
    if (enlarged_ != nullptr) SDL_SetTextureScaleMode(enlarged_, SDL_ScaleModeLinear);
    enlargedFactor_ = whole;
  }
  if (exact || enlarged_ == nullptr || enlargedFactor_ != whole || SDL_SetRenderTarget(renderer_, enlarged_) != 0) {
    SDL_RenderCopy(renderer_, texture_, nullptr, &target);
    return;
  }
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderCopy(renderer_, enlarged_, nullptr, &target);
}

bool SdlWindow::Fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

// White glyphs of the screen's own font on a dark box, two or more pixels a
// font pixel, so they read from the back of a room.
void SdlWindow::ShowNote(const std::string& utf8, NoteIn where) {
  if ((where == NoteIn::kFullscreen && !Fullscreen()) || utf8.empty()) return;
  // In the screen's own characters; one it lacks shows as '?'.
  std::string text;
  if (const Checked<std::string> cp437 = Cp437FromUtf8(utf8)) {
    text = *cp437;
  } else {
    for (const char ch : utf8) {
      if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) text += static_cast<unsigned char>(ch) < 0x80 ? ch : '?';
    }
  }
  constexpr int kMargin = 4;
  const int wide = static_cast<int>(text.size()) * kCellWidth + 2 * kMargin;
  const int high = kCellHeight + 2 * kMargin;
  if (note_ != nullptr) SDL_DestroyTexture(note_);
  note_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, wide, high);
  if (note_ == nullptr) return;
  std::vector<std::uint32_t> texels(static_cast<std::size_t>(wide * high), 0xE0000000u);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const Glyph& glyph = GlyphFor(static_cast<std::uint8_t>(text[i]));
    for (int row = 0; row < kCellHeight; ++row) {
      for (int bit = 0; bit < kCellWidth; ++bit) {
        if ((glyph[static_cast<std::size_t>(row)] >> (7 - bit) & 1) == 0) continue;
        const int x = kMargin + static_cast<int>(i) * kCellWidth + bit;
        texels[static_cast<std::size_t>((kMargin + row) * wide + x)] = 0xFFFFFFFFu;
      }
    }
  }
  SDL_UpdateTexture(note_, nullptr, texels.data(), wide * 4);
  SDL_SetTextureBlendMode(note_, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(note_, SDL_ScaleModeNearest);
  noteSize_ = SDL_Point{wide, high};
  noteIn_ = where;
  noteUntil_ = std::chrono::steady_clock::now() + kNoteTime;
}

std::chrono::nanoseconds SdlWindow::NoteTimeLeft() const {
  if (note_ == nullptr) return std::chrono::nanoseconds::zero();
  return std::max(std::chrono::nanoseconds::zero(), noteUntil_ - std::chrono::steady_clock::now());
}

void SdlWindow::DrawNote() {
  if (note_ == nullptr) return;
  if (NoteTimeLeft() == std::chrono::nanoseconds::zero() || (noteIn_ == NoteIn::kFullscreen && !Fullscreen())) {
    SDL_DestroyTexture(note_);
    note_ = nullptr;
    return;
  }
  int drawableWide = 0, drawableHigh = 0;
  SDL_GetRendererOutputSize(renderer_, &drawableWide, &drawableHigh);
  const int factor = std::max(2, drawableHigh / 360);
  // Bottom left: the screens keep their texts at the top and on the right.
  const SDL_Rect target{8 * factor, drawableHigh - (8 + noteSize_.y) * factor, noteSize_.x * factor,
                        noteSize_.y * factor};
  SDL_RenderCopy(renderer_, note_, nullptr, &target);
}

void SdlWindow::ShowHelp(const std::vector<std::string>& lines) {
  constexpr int kMargin = 8;
  std::size_t longest = 0;
  for (const std::string& line : lines) longest = std::max(longest, line.size());
  if (longest == 0) return;
  const int wide = static_cast<int>(longest) * kCellWidth + 2 * kMargin;
  const int high = static_cast<int>(lines.size()) * kCellHeight + 2 * kMargin;
  HideHelp();
  help_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, wide, high);
  if (help_ == nullptr) return;
  std::vector<std::uint32_t> texels(static_cast<std::size_t>(wide * high), 0xF0101830u);
  for (std::size_t row = 0; row < lines.size(); ++row) {
    const std::string& line = lines[row];
    for (std::size_t i = 0; i < line.size(); ++i) {
      const Glyph& glyph = GlyphFor(static_cast<std::uint8_t>(line[i]));
      for (int y = 0; y < kCellHeight; ++y) {
        for (int bit = 0; bit < kCellWidth; ++bit) {
          if ((glyph[static_cast<std::size_t>(y)] >> (7 - bit) & 1) == 0) continue;
          const int x = kMargin + static_cast<int>(i) * kCellWidth + bit;
          const int top = kMargin + static_cast<int>(row) * kCellHeight + y;
          texels[static_cast<std::size_t>(top * wide + x)] = 0xFFFFFFFFu;
        }
      }
    }
  }
  SDL_UpdateTexture(help_, nullptr, texels.data(), wide * 4);
  SDL_SetTextureBlendMode(help_, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(help_, SDL_ScaleModeNearest);
  helpSize_ = SDL_Point{wide, high};
}

void SdlWindow::HideHelp() {
  if (help_ != nullptr) SDL_DestroyTexture(help_);
  help_ = nullptr;
}

// In the middle of the window, as many pixels a font pixel as fit.
void SdlWindow::DrawHelp() {
  if (help_ == nullptr) return;
  int drawableWide = 0, drawableHigh = 0;
  SDL_GetRendererOutputSize(renderer_, &drawableWide, &drawableHigh);
  const int factor = std::max(1, std::min({drawableWide / helpSize_.x, drawableHigh / helpSize_.y, 3}));
  const int wide = helpSize_.x * factor, high = helpSize_.y * factor;
  const SDL_Rect target{(drawableWide - wide) / 2, (drawableHigh - high) / 2, wide, high};
  SDL_RenderCopy(renderer_, help_, nullptr, &target);
}

void SdlWindow::ToggleFullscreen() { SDL_SetWindowFullscreen(window_, Fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP); }

void SdlWindow::SetTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

bool DesktopNumLockOn() { return (SDL_GetModState() & KMOD_NUM) != 0; }

}  // namespace fractales
