#include "hosts/sdl/sdl_library.h"

#include <cstdlib>
#include <iostream>

#include "base/report.h"
#include "system/shared_library.h"

namespace fractales {
namespace {

const Checked<SdlFunctions>& Loaded() {
  static const Checked<SdlFunctions> functions = OpenSdlLibrary(kSdlLibrary);
  return functions;
}

// The window calls LoadSdl before anything else of SDL, so an SDL function
// reached without it is the program's own fault.
const SdlFunctions& Sdl() {
  if (!Loaded()) {
    SayLine(std::cerr, Loaded().message());
    std::abort();
  }
  return *Loaded();
}

std::string NeedsSdl(const std::string& reason) {
  return std::string("the window needs SDL 2 (Debian's package ") + kSdlPackage + "): " + reason;
}

}  // namespace

Checked<SdlFunctions> OpenSdlLibrary(const std::string& library) {
  const Checked<SharedLibrary> opened = OpenSharedLibrary(library);
  if (!opened) return Failed(NeedsSdl(opened.message()));
  SdlFunctions functions;
  std::string missing;
#define FRACTALES_SDL_LOOK_UP(result, name, parameters, arguments)                 \
  functions.name = reinterpret_cast<decltype(functions.name)>(opened->Find(#name)); \
  if (functions.name == nullptr) missing += (missing.empty() ? "" : ", ") + std::string(#name);
  FRACTALES_SDL_FUNCTIONS(FRACTALES_SDL_LOOK_UP)
#undef FRACTALES_SDL_LOOK_UP
  if (!missing.empty()) return Failed(NeedsSdl(library + " lacks " + missing));
  return functions;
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
