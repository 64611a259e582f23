// fractales: the program's entry on today's desktops.

#include <iostream>

#include "app/command_line.h"
#include "app/headless_run.h"
#include "platform/key_script.h"
#include "platform/png_writer.h"

namespace {

int RunHeadless(const fractales::CommandLine& line) {
  fractales::KeyScript script;
  try {
    // Without --keys the script is parsed from an empty text. Parsing comes before the session
    // exists, so a refused script runs nothing.
    script = fractales::ParseKeyScript(line.keys.value_or(""));
  } catch (const fractales::KeyScriptError& error) {
    std::cerr << "fractales: " << error.what() << "\n";
    return 2;
  }
  fractales::HeadlessSession session(std::move(script));
  const fractales::RunOutcome outcome = session.Run();
  // The screen is read after Run returns, so the picture shows the end of the run. A failed write
  // returns 1 in place of the run's status.
  if (line.screenshot) {
    std::string error;
    if (!fractales::WriteFileAtomically(*line.screenshot, fractales::EncodeScreenPng(session.Screen().Pixels()), error)) {
      std::cerr << "fractales: " << error << "\n";
      return 1;
    }
  }
  return outcome.status;
}

}  // namespace

int main(int argc, char** argv) {
  const fractales::ParseResult parsed = fractales::ParseCommandLine(argc, argv);
  if (!parsed.commandLine) return parsed.exitStatus;
  fractales::CommandLine line = *parsed.commandLine;
  // The parser refuses --keys and --screenshot without --headless, so this path has neither.
  if (!line.headless) {
    std::cerr << "fractales: this build has no window yet; running headless (see --help)\n";
  }
  return RunHeadless(line);
}
