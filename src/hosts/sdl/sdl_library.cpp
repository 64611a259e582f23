#include "hosts/sdl/sdl_library.h"

namespace fractales {
namespace {

const Checked<SdlFunctions>& Loaded() {
  static const Checked<SdlFunctions> functions = OpenSdlLibrary(kSdlLibrary);
  return functions;
}

// The window calls LoadSdl before anything else of SDL.
const SdlFunctions& Sdl() { return LoadedTable(Loaded()); }

}  // namespace

Checked<SdlFunctions> OpenSdlLibrary(const LoadableLibrary& library) {
  return LoadLibraryTable<SdlFunctions>(library, [](SdlFunctions& table, FunctionFinder& finder) {
    FRACTALES_SDL_FUNCTIONS(FRACTALES_LIBRARY_FUNCTION_FIND)
  });
}

Checked<void> LoadSdl() {
  if (!Loaded()) return Loaded().failure();
  return {};
}

}  // namespace fractales

// SDL's functions as the window calls them, each through the table.
#define FRACTALES_SDL_FORWARD(result, name, parameters, arguments) \
  extern "C" result SDLCALL name parameters { return fractales::Sdl().name arguments; }
FRACTALES_SDL_FUNCTIONS(FRACTALES_SDL_FORWARD)
#undef FRACTALES_SDL_FORWARD
