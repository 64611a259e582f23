// The program in a web page: the same screens, tracer and screen model as the
// window, with the page's canvas and keyboard. The program runs in main and
// suspends itself (Asyncify) whenever it waits, so the browser stays live.

#include <emscripten/emscripten.h>

#include <array>
#include <iostream>
#include <string>

#include "app/web_options.h"
#include "common/program_state.h"
#include "platform/services.h"
#include "platform/web_canvas.h"
#include "platform/web_keyboard.h"
#include "screens/main_loop.h"

EM_JS(void, CopyPageQuery, (char* buffer, int size), { stringToUTF8(location.search, buffer, size); });

namespace {

std::string PageQuery() {
  std::array<char, 2048> buffer{};
  CopyPageQuery(buffer.data(), static_cast<int>(buffer.size()));
  return std::string(buffer.data());
}

}  // namespace

int main() {
  using namespace fractales;
  const WebOptionsResult parsed = ParseWebOptions(PageQuery());
  if (!parsed.options) {
    const std::string line = "fractales: " + parsed.error;
    std::cerr << line << "\n";
    WebCanvas::ShowMessage(line.c_str());
    return 2;
  }
  WebCanvas::SetScale(parsed.options->scale);
  // They live as long as the page: the canvas keeps painting after main returns.
  static ScreenModel screen;
  static WebCanvas canvas(screen);
  static WebKeyboard keys(screen, parsed.options->pace);
  static Services services(screen, keys, std::cerr);
  static ProgramState state(services);
  canvas.StartPresenting();
  keys.Listen();
  try {
    RunProgram(state);
  } catch (const ProgramExit& exit) {
    keys.StopListening();
    canvas.ShowEnded();
    return exit.status;
  }
}
