#pragma once
// SDL, loaded when a window opens and not before: the commands that open
// none (headless runs, render, catalogue) start without the window's library
// and the dozens of display libraries it brings, which cost more than most of
// those commands' own work. The program is not linked with SDL: this folder
// defines each SDL function it calls, by SDL's own name and declaration, as a
// call through one table filled from the library when the window starts. A
// function missing from the list below shows as an undefined reference when
// the program is linked; add it there.

#include <SDL.h>

#include "base/checked.h"
#include "system/library_loader.h"

namespace fractales {

// X(result, name, (parameters), (arguments)) for each SDL function the window calls.
#define FRACTALES_SDL_FUNCTIONS(X) \
  X(SDL_Renderer*, SDL_CreateRenderer, (SDL_Window* window, int index, Uint32 flags), (window, index, flags)) \
  X(SDL_Texture*, SDL_CreateTexture, (SDL_Renderer* renderer, Uint32 format, int access, int w, int h), (renderer, format, access, w, h)) \
  X(SDL_Window*, SDL_CreateWindow, (const char* title, int x, int y, int w, int h, Uint32 flags), (title, x, y, w, h, flags)) \
  X(void, SDL_DestroyRenderer, (SDL_Renderer* renderer), (renderer)) \
  X(void, SDL_DestroyTexture, (SDL_Texture* texture), (texture)) \
  X(void, SDL_DestroyWindow, (SDL_Window* window), (window)) \
  X(const char*, SDL_GetCurrentVideoDriver, (), ()) \
  X(int, SDL_GetDisplayBounds, (int displayIndex, SDL_Rect* rect), (displayIndex, rect)) \
  X(int, SDL_GetDisplayUsableBounds, (int displayIndex, SDL_Rect* rect), (displayIndex, rect)) \
  X(const char*, SDL_GetError, (), ()) \
  X(SDL_Keymod, SDL_GetModState, (), ()) \
  X(int, SDL_GetNumVideoDisplays, (), ()) \
  X(int, SDL_GetNumVideoDrivers, (), ()) \
  X(int, SDL_GetRendererOutputSize, (SDL_Renderer* renderer, int* w, int* h), (renderer, w, h)) \
  X(const char*, SDL_GetVideoDriver, (int index), (index)) \
  X(int, SDL_GetWindowDisplayIndex, (SDL_Window* window), (window)) \
  X(int, SDL_GetWindowDisplayMode, (SDL_Window* window, SDL_DisplayMode* mode), (window, mode)) \
  X(Uint32, SDL_GetWindowFlags, (SDL_Window* window), (window)) \
  X(void, SDL_GetWindowSize, (SDL_Window* window, int* w, int* h), (window, w, h)) \
  X(void, SDL_GetWindowSizeInPixels, (SDL_Window* window, int* w, int* h), (window, w, h)) \
  X(int, SDL_Init, (Uint32 flags), (flags)) \
  X(int, SDL_LockTexture, (SDL_Texture* texture, const SDL_Rect* rect, void** pixels, int* pitch), (texture, rect, pixels, pitch)) \
  X(int, SDL_PeepEvents, (SDL_Event* events, int numevents, SDL_eventaction action, Uint32 minType, Uint32 maxType), (events, numevents, action, minType, maxType)) \
  X(void, SDL_PumpEvents, (), ()) \
  X(void, SDL_Quit, (), ()) \
  X(int, SDL_RenderClear, (SDL_Renderer* renderer), (renderer)) \
  X(int, SDL_RenderCopy, (SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* srcrect, const SDL_Rect* dstrect), (renderer, texture, srcrect, dstrect)) \
  X(void, SDL_RenderPresent, (SDL_Renderer* renderer), (renderer)) \
  X(SDL_bool, SDL_RenderTargetSupported, (SDL_Renderer* renderer), (renderer)) \
  X(SDL_bool, SDL_SetHint, (const char* name, const char* value), (name, value)) \
  X(void, SDL_SetMainReady, (), ()) \
  X(int, SDL_SetRenderDrawColor, (SDL_Renderer* renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a), (renderer, r, g, b, a)) \
  X(int, SDL_SetRenderTarget, (SDL_Renderer* renderer, SDL_Texture* texture), (renderer, texture)) \
  X(int, SDL_SetTextureBlendMode, (SDL_Texture* texture, SDL_BlendMode blendMode), (texture, blendMode)) \
  X(int, SDL_SetTextureScaleMode, (SDL_Texture* texture, SDL_ScaleMode scaleMode), (texture, scaleMode)) \
  X(int, SDL_SetWindowFullscreen, (SDL_Window* window, Uint32 flags), (window, flags)) \
  X(void, SDL_SetWindowMaximumSize, (SDL_Window* window, int max_w, int max_h), (window, max_w, max_h)) \
  X(void, SDL_SetWindowPosition, (SDL_Window* window, int x, int y), (window, x, y)) \
  X(void, SDL_SetWindowSize, (SDL_Window* window, int w, int h), (window, w, h)) \
  X(void, SDL_SetWindowTitle, (SDL_Window* window, const char* title), (window, title)) \
  X(void, SDL_ShowWindow, (SDL_Window* window), (window)) \
  X(void, SDL_UnlockTexture, (SDL_Texture* texture), (texture)) \
  X(int, SDL_UpdateTexture, (SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch), (texture, rect, pixels, pitch)) \
  X(int, SDL_WaitEvent, (SDL_Event* event), (event)) \
  X(int, SDL_WaitEventTimeout, (SDL_Event* event, int timeout), (event, timeout)) \
  X(int, SDL_setenv, (const char* name, const char* value, int overwrite), (name, value, overwrite))

FRACTALES_LIBRARY_TABLE(SdlFunctions, FRACTALES_SDL_FUNCTIONS)

// The shared library by the names of its version 2 (SDL_GetWindowSizeInPixels,
// the newest function above, came with 2.26), as the package depends on it.
inline constexpr LoadableLibrary kSdlLibrary{
    "the window needs SDL 2", {"libSDL2-2.0.so.0", "SDL2.dll", "libSDL2-2.0.0.dylib"}, "libsdl2-2.0-0, 2.26 or later"};

// SDL's own library, opened on the first call, before any SDL function is
// called; later calls give the same outcome.
Checked<void> LoadSdl();

}  // namespace fractales
