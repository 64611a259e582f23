#pragma once
// SDL, loaded when a window is opened and not before: the commands that open
// none (headless runs, render, catalogue) start without the window's library
// and the dozens of display libraries it brings, which cost more than most of
// those commands' own work. Every SDL function the window calls is reached
// through one table, filled from the library by name.

#include <SDL.h>

#include <string>

#include "base/checked.h"

namespace fractales {

// The functions of SDL the window uses; each name is SDL's own.
#define FRACTALES_SDL_FUNCTIONS(X) \
  X(SDL_CreateRenderer)            \
  X(SDL_CreateTexture)             \
  X(SDL_CreateWindow)              \
  X(SDL_DestroyRenderer)           \
  X(SDL_DestroyTexture)            \
  X(SDL_DestroyWindow)             \
  X(SDL_GetCurrentVideoDriver)     \
  X(SDL_GetDisplayBounds)          \
  X(SDL_GetDisplayUsableBounds)    \
  X(SDL_GetError)                  \
  X(SDL_GetModState)               \
  X(SDL_GetNumVideoDisplays)       \
  X(SDL_GetNumVideoDrivers)        \
  X(SDL_GetRendererOutputSize)     \
  X(SDL_GetVideoDriver)            \
  X(SDL_GetWindowDisplayIndex)     \
  X(SDL_GetWindowDisplayMode)      \
  X(SDL_GetWindowFlags)            \
  X(SDL_GetWindowSize)             \
  X(SDL_GetWindowSizeInPixels)     \
  X(SDL_Init)                      \
  X(SDL_LockTexture)               \
  X(SDL_PeepEvents)                \
  X(SDL_PumpEvents)                \
  X(SDL_Quit)                      \
  X(SDL_RenderClear)               \
  X(SDL_RenderCopy)                \
  X(SDL_RenderPresent)             \
  X(SDL_SetHint)                   \
  X(SDL_SetRenderDrawColor)        \
  X(SDL_SetWindowFullscreen)       \
  X(SDL_SetWindowMaximumSize)      \
  X(SDL_SetWindowPosition)         \
  X(SDL_SetWindowSize)             \
  X(SDL_SetWindowTitle)            \
  X(SDL_ShowWindow)                \
  X(SDL_UnlockTexture)             \
  X(SDL_WaitEvent)                 \
  X(SDL_WaitEventTimeout)

struct SdlFunctions {
#define FRACTALES_SDL_POINTER(name) decltype(&::name) name = nullptr;
  FRACTALES_SDL_FUNCTIONS(FRACTALES_SDL_POINTER)
#undef FRACTALES_SDL_POINTER
};

// The shared library by its versioned name, as the package depends on it
// (SDL_GetWindowSizeInPixels, the newest function above, came with 2.26).
inline constexpr const char* kSdlLibrary = "libSDL2-2.0.so.0";
inline constexpr const char* kSdlPackage = "libsdl2-2.0-0, 2.26 or later";

// The table of `library`, loaded for the rest of the run; the failure says
// which library or function is missing.
Checked<SdlFunctions> OpenSdlLibrary(const std::string& library);

// SDL's own library, opened on the first call; later calls give the same outcome.
Checked<void> LoadSdl();

// The table of a successful LoadSdl, for the window's code.
const SdlFunctions& Sdl();

}  // namespace fractales
