#include "export/sheet_libraries.h"

namespace fractales {

Checked<void> LoadSheetLibraries() { return LoadOnce<CairoFunctions, kCairoLibrary>(); }

}  // namespace fractales

// cairo's functions as the sheet calls them, each through the table.
#define FRACTALES_CAIRO_FORWARD(result, name, parameters, arguments)                                        \
  extern "C" result name parameters {                                                                       \
    return fractales::LoadedFunctions<fractales::CairoFunctions, fractales::kCairoLibrary>().name arguments; \
  }
FRACTALES_CAIRO_FUNCTIONS(FRACTALES_CAIRO_FORWARD)
#undef FRACTALES_CAIRO_FORWARD
