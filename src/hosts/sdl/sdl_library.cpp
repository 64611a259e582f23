#include "hosts/sdl/sdl_library.h"

#include <dlfcn.h>

namespace fractales {
namespace {

const Checked<SdlFunctions>& Loaded() {
  static const Checked<SdlFunctions> functions = OpenSdlLibrary(kSdlLibrary);
  return functions;
}

}  // namespace

// The library is never unloaded: the display libraries it brings keep
// threads and handlers of theirs until the process ends.
Checked<SdlFunctions> OpenSdlLibrary(const std::string& library) {
  void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* reason = dlerror();
    return Failed(std::string("the window needs SDL 2 (Debian's package ") + kSdlPackage +
                  "): " + (reason != nullptr ? reason : library + " cannot be loaded"));
  }
  SdlFunctions functions;
  std::string missing;
#define FRACTALES_SDL_LOOK_UP(name)                                                  \
  functions.name = reinterpret_cast<decltype(functions.name)>(dlsym(handle, #name)); \
  if (functions.name == nullptr) missing += (missing.empty() ? "" : ", ") + std::string(#name);
  FRACTALES_SDL_FUNCTIONS(FRACTALES_SDL_LOOK_UP)
#undef FRACTALES_SDL_LOOK_UP
  if (!missing.empty()) {
    return Failed(std::string("the window needs SDL 2 (Debian's package ") + kSdlPackage + "): " + library +
                  " lacks " + missing);
  }
  return functions;
}

Checked<void> LoadSdl() {
  if (!Loaded()) return Loaded().failure();
  return {};
}

const SdlFunctions& Sdl() { return *Loaded(); }

}  // namespace fractales
