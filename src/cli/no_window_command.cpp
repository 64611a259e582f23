// A build made without the desktop window (FRACTALES_WINDOW off).
#include <iostream>

#include "cli/commands.h"

namespace fractales {

int RunWindowCommand(const CommandLine&, const CatalogueFile*) {
  std::cerr << "fractales: cannot open a window: this build has no window; use --headless to run without one\n";
  return 1;
}

}  // namespace fractales
