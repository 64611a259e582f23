#include "hosts/sdl/sdl_library.h"

namespace fractales {

Checked<void> LoadSdl() { return LoadOnce<SdlFunctions, kSdlLibrary>(); }

}  // namespace fractales

// SDL's functions as the window calls them, each through the table.
#define FRACTALES_SDL_FORWARD(result, name, parameters, arguments)                                    \
  extern "C" result SDLCALL name parameters {                                                         \
    return fractales::LoadedFunctions<fractales::SdlFunctions, fractales::kSdlLibrary>().name arguments; \
  }
FRACTALES_SDL_FUNCTIONS(FRACTALES_SDL_FORWARD)
#undef FRACTALES_SDL_FORWARD
