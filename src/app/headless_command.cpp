/*
 * Plays a key script through a headless session, then saves the final screen if asked. A refused
 * script gives status 2 and an unwritten screenshot 1; otherwise the run's own status is returned.
 */
#include <iostream>

#include "app/commands.h"
#include "app/headless_run.h"
#include "platform/key_script.h"
#include "platform/png_writer.h"

namespace fractales {

int RunHeadlessCommand(const CommandLine& line) {
  KeyScript script;
  try {
    script = ParseKeyScript(line.keys.value_or(""));
  } catch (const KeyScriptError& error) {
    std::cerr << "fractales: " << error.what() << "\n";
    return 2;
  }
  HeadlessSession session(std::move(script));
  const RunOutcome outcome = session.Run();
  if (line.screenshot) {
    std::string error;
    if (!WriteFileAtomically(*line.screenshot, EncodeScreenPng(session.Screen().Pixels()), error)) {
      std::cerr << "fractales: " << error << "\n";
      return 1;
    }
  }
  return outcome.status;
}

}  // namespace fractales
