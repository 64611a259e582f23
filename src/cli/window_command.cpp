// The program in a desktop window, as it is normally run.
#include <iostream>
#include <memory>

#include "cli/commands.h"
#include "program/program_state.h"
#include "scripts/key_script.h"
#include "frontend/pacer.h"
#include "frontend/front_end.h"
#include "hosts/sdl/sdl_host.h"
#include "hosts/sdl/sdl_window.h"
#include "program/screens/main_loop.h"

namespace fractales {
namespace {

// The window, or nothing and the exit status, after one line on standard error.
std::unique_ptr<SdlWindow> OpenWindow(const WindowOptions& options, int& failureStatus) {
  try {
    return std::make_unique<SdlWindow>(WindowSettings{options.scale, options.fullscreen});
  } catch (const ScaleTooLarge& error) {
    std::cerr << "fractales: " << error.what() << "\n";
    failureStatus = 2;
  } catch (const WindowUnavailable& error) {
    std::cerr << "fractales: cannot open a window: " << error.what() << "; use --headless to run without one\n";
    failureStatus = 1;
  }
  return nullptr;
}

int RunInWindow(SdlWindow& window, KeyScript script, const CommandLine& line, const CatalogueFile* catalogue) {
  // The window can be closed as soon as it opens: the front end's first look
  // at its events may already end the program.
  try {
    ScreenModel screen;
    SdlHost host(window, std::cout, std::cerr);
    FrontEnd keys(host, screen, std::move(script), line.window.pace);
    keys.SetLanguage(line.language);
    keys.Start();
    Services services(screen, keys, std::cerr);
    const CatalogueTextSource text = catalogue ? catalogue->Text() : CatalogueTextSource{};
    auto state = std::make_unique<ProgramState>(services, text.lines, text.source);
    state->language = line.language;
    StopIfNoCatalogue(services, catalogue);
    RunProgram(*state);
  } catch (const ProgramExit& exit) {
    return exit.status;
  }
}

}  // namespace

int RunWindowCommand(const CommandLine& line, const CatalogueFile* catalogue) {
  std::optional<KeyScript> script = KeysOption(line);
  if (!script) return 2;
  int failureStatus = 1;
  const std::unique_ptr<SdlWindow> window = OpenWindow(line.window, failureStatus);
  if (!window) return failureStatus;
  return RunInWindow(*window, std::move(*script), line, catalogue);
}

}  // namespace fractales
