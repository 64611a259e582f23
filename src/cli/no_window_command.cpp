// A build made without the desktop window (FRACTALES_WINDOW off).
#include <iostream>

#include "base/report.h"
#include "cli/commands.h"

namespace fractales {

int RunWindowCommand(const CommandLine&, const CatalogueFile*) {
  return Reported(std::cerr, Failed("cannot open a window: this build has no window; use --headless to run without one"));
}

}  // namespace fractales
