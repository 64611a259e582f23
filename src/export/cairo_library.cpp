#include "export/cairo_library.h"

#include <cstdlib>
#include <iostream>

#include "system/shared_library.h"

namespace fractales {
namespace {

const Checked<CairoFunctions>& Loaded() {
  static const Checked<CairoFunctions> functions = OpenCairoLibrary(kCairoLibrary);
  return functions;
}

// The worksheet calls LoadCairo before anything else of cairo, so a cairo
// function reached without it is the program's own fault.
const CairoFunctions& Cairo() {
  if (!Loaded()) {
    std::cerr << "fractales: " << Loaded().message() << "\n";
    std::abort();
  }
  return *Loaded();
}

std::string NeedsCairo(const std::string& reason) {
  return "the worksheet needs cairo (Debian's package libcairo2): " + reason;
}

}  // namespace

Checked<CairoFunctions> OpenCairoLibrary(const std::string& library) {
  const Checked<SharedLibrary> opened = OpenSharedLibrary(library);
  if (!opened) return Failed(NeedsCairo(opened.message()));
  CairoFunctions functions;
  std::string missing;
#define FRACTALES_CAIRO_LOOK_UP(result, name, parameters, arguments)                \
  functions.name = reinterpret_cast<decltype(functions.name)>(opened->Find(#name)); \
  if (functions.name == nullptr) missing += (missing.empty() ? "" : ", ") + std::string(#name);
  FRACTALES_CAIRO_FUNCTIONS(FRACTALES_CAIRO_LOOK_UP)
#undef FRACTALES_CAIRO_LOOK_UP
  if (!missing.empty()) return Failed(NeedsCairo(library + " lacks " + missing));
  return functions;
}

Checked<void> LoadCairo() {
  if (!Loaded()) return Loaded().failure();
  return {};
}

}  // namespace fractales

// cairo's functions as the worksheet calls them, each through the table.
#define FRACTALES_CAIRO_FORWARD(result, name, parameters, arguments) \
  extern "C" result name parameters { return fractales::Cairo().name arguments; }
FRACTALES_CAIRO_FUNCTIONS(FRACTALES_CAIRO_FORWARD)
#undef FRACTALES_CAIRO_FORWARD
