#include "scripts/headless_session.h"

#include "program/screens/main_loop.h"

namespace fractales {

// The members are built in declaration order, each from earlier ones, so that order must stay.
HeadlessSession::HeadlessSession(KeyScript script, std::ostream& errors, const CatalogueTextSource& text)
    : keys_(std::move(script), screen_), services_(screen_, keys_, errors), state_(services_, text.lines, text.source) {}

// Turns the exception that ends the run into an outcome; running out of keys counts as status 0.
RunOutcome HeadlessSession::Run() {
  try {
    RunProgram(state_);
  } catch (const ProgramExit& exit) {
    return RunOutcome{exit.status == 0 ? RunEnd::kEndProgram : RunEnd::kFatalStop, exit.status};
  } catch (const InputExhausted&) {
    return RunOutcome{RunEnd::kScriptUsedUp, 0};
  }
}

}  // namespace fractales
