// The program in a desktop window, as it is normally run.
#include <iostream>
#include <memory>

#include "base/report.h"
#include "cli/commands.h"
#include "frontend/interactive_run.h"
#include "frontend/keys_help.h"
#include "hosts/sdl/sdl_host.h"
#include "hosts/sdl/sdl_window.h"
#include "lesson/tracing/loaded_catalogue.h"

namespace fractales {

int RunWindowCommand(const CommandLine& line, const CatalogueFile* catalogue) {
  Checked<KeyScript> script = KeysOption(line);
  if (!script) return Reported(std::cerr, script.failure());
  // A file the loader stops on is the program's to show, on its screen; one
  // whose figures are too large to draw is refused before any window opens.
  if (catalogue) {
    const AttemptedLoad load = AttemptLoad(*catalogue);
    if (!load.stop) {
      const Checked<void> sizes = CheckDrawingSizes(load.loaded.catalogue, catalogue->Name());
      if (!sizes) return Reported(std::cerr, sizes.failure());
    }
  }
  const Checked<std::unique_ptr<SdlWindow>> window =
      SdlWindow::Open(WindowSettings{line.window.scale, line.window.fullscreen, line.window.fit, line.window.projector});
  if (!window) return Reported(std::cerr, window.failure());
  ScreenModel screen;
  SdlHost host(**window, std::cout, std::cerr, KeysHelpLines(line.language));
  return RunInteractive(host, screen, std::move(script).value(), line.window.pace, catalogue, line.language,
                        std::cerr);
}

}  // namespace fractales
