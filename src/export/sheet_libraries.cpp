#include "export/sheet_libraries.h"

#include <cstdlib>
#include <iostream>

#include "base/report.h"
#include "system/shared_library.h"

namespace fractales {
namespace {

// Fills `table` with the functions of LIST from `opened`; `missing` lists
// those it lacks.
#define FRACTALES_FIND_FUNCTIONS(LIST) LIST(FRACTALES_FIND_FUNCTION)
#define FRACTALES_FIND_FUNCTION(result, name, parameters, arguments)           \
  table.name = reinterpret_cast<decltype(table.name)>(opened->Find(#name)); \
  if (table.name == nullptr) missing += (missing.empty() ? "" : ", ") + std::string(#name);

std::string Needs(const char* package, const std::string& reason) {
  return std::string("the worksheet needs Debian's package ") + package + ": " + reason;
}

const Checked<CairoFunctions>& LoadedCairo() {
  static const Checked<CairoFunctions> table = OpenCairoLibrary(kCairoLibrary);
  return table;
}

const Checked<FontconfigFunctions>& LoadedFontconfig() {
  static const Checked<FontconfigFunctions> table = OpenFontconfigLibrary(kFontconfigLibrary);
  return table;
}

// The sheet calls LoadSheetLibraries before anything else of theirs, so a
// function reached without it is the program's own fault.
template <typename Table>
const Table& Required(const Checked<Table>& loaded) {
  if (!loaded) {
    SayLine(std::cerr, loaded.message());
    std::abort();
  }
  return *loaded;
}

}  // namespace

// For the definitions below, outside the namespace.
const CairoFunctions& Cairo();
const FontconfigFunctions& Fontconfig();
const CairoFunctions& Cairo() { return Required(LoadedCairo()); }
const FontconfigFunctions& Fontconfig() { return Required(LoadedFontconfig()); }

Checked<CairoFunctions> OpenCairoLibrary(const std::string& library) {
  const Checked<SharedLibrary> opened = OpenSharedLibrary(library);
  if (!opened) return Failed(Needs("libcairo2", opened.message()));
  CairoFunctions table;
  std::string missing;
  FRACTALES_FIND_FUNCTIONS(FRACTALES_CAIRO_FUNCTIONS)
  if (!missing.empty()) return Failed(Needs("libcairo2", library + " lacks " + missing));
  return table;
}

Checked<FontconfigFunctions> OpenFontconfigLibrary(const std::string& library) {
  const Checked<SharedLibrary> opened = OpenSharedLibrary(library);
  if (!opened) return Failed(Needs("libfontconfig1", opened.message()));
  FontconfigFunctions table;
  std::string missing;
  FRACTALES_FIND_FUNCTIONS(FRACTALES_FONTCONFIG_FUNCTIONS)
  if (!missing.empty()) return Failed(Needs("libfontconfig1", library + " lacks " + missing));
  return table;
}

Checked<void> LoadSheetLibraries() {
  if (!LoadedCairo()) return LoadedCairo().failure();
  if (!LoadedFontconfig()) return LoadedFontconfig().failure();
  return {};
}

}  // namespace fractales

// The libraries' functions as the sheet calls them, each through its table.
#define FRACTALES_CAIRO_FORWARD(result, name, parameters, arguments) \
  extern "C" result name parameters { return fractales::Cairo().name arguments; }
#define FRACTALES_FONTCONFIG_FORWARD(result, name, parameters, arguments) \
  extern "C" result name parameters { return fractales::Fontconfig().name arguments; }
FRACTALES_CAIRO_FUNCTIONS(FRACTALES_CAIRO_FORWARD)
FRACTALES_FONTCONFIG_FUNCTIONS(FRACTALES_FONTCONFIG_FORWARD)
