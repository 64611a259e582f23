// The program in a desktop window, as it is normally run.
#include <iostream>
#include <memory>

#include "base/report.h"
#include "cli/commands.h"
#include "frontend/interactive_run.h"
#include "hosts/sdl/sdl_host.h"
#include "hosts/sdl/sdl_window.h"

namespace fractales {

int RunWindowCommand(const CommandLine& line, const CatalogueFile* catalogue) {
  Checked<KeyScript> script = KeysOption(line);
  if (!script) return Reported(std::cerr, script.failure());
  const Checked<std::unique_ptr<SdlWindow>> window =
      SdlWindow::Open(WindowSettings{line.window.scale, line.window.fullscreen, line.window.fit, line.window.projector});
  if (!window) return Reported(std::cerr, window.failure());
  ScreenModel screen;
  SdlHost host(**window, std::cout, std::cerr, line.language);
  return RunInteractive(host, screen, std::move(script).value(), line.window.pace, catalogue, line.language,
                        std::cerr);
}

}  // namespace fractales
