#include "export/sheet_libraries.h"

namespace fractales {
namespace {

const Checked<CairoFunctions>& LoadedCairo() {
  static const Checked<CairoFunctions> table = OpenCairoLibrary(kCairoLibrary);
  return table;
}

}  // namespace

// For the definitions below, outside the namespace; the sheet calls
// LoadSheetLibraries before anything else of cairo's.
const CairoFunctions& Cairo();
const CairoFunctions& Cairo() { return LoadedTable(LoadedCairo()); }

Checked<CairoFunctions> OpenCairoLibrary(const LoadableLibrary& library) {
  return LoadLibraryTable<CairoFunctions>(library, [](CairoFunctions& table, FunctionFinder& finder) {
    FRACTALES_CAIRO_FUNCTIONS(FRACTALES_LIBRARY_FUNCTION_FIND)
  });
}

Checked<void> LoadSheetLibraries() {
  if (!LoadedCairo()) return LoadedCairo().failure();
  return {};
}

}  // namespace fractales

// cairo's functions as the sheet calls them, each through the table.
#define FRACTALES_CAIRO_FORWARD(result, name, parameters, arguments) \
  extern "C" result name parameters { return fractales::Cairo().name arguments; }
FRACTALES_CAIRO_FUNCTIONS(FRACTALES_CAIRO_FORWARD)
