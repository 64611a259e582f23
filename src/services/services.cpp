#include "services/services.h"

#include "base/report.h"
#include "services/cp437.h"

#include <ostream>
#include <string>

namespace fractales {

Services::Services(ScreenModel& screen, KeySource& keys, std::ostream& errors)
    : screen_(screen), keys_(keys), errors_(errors) {}

void Services::LocateCursor(int row, int column) {
  if (!screen_.LocateCursor(row, column)) {
    FatalStop("Illegal function call", "in LocateCursor(" + std::to_string(row) + ", " + std::to_string(column) + ")");
  }
}

void Services::EndProgram() {
  screen_.RestoreStartMode();
  throw ProgramExit{0, {}};
}

void Services::FatalStop(std::string_view message, std::string_view place) {
  const std::string line = std::string(message) + " " + std::string(place);
  SayLine(errors_, line);
  if (screen_.CursorColumn() != 1) screen_.NewLine();
  // The screen's own characters: a message in another language may have
  // letters beyond ASCII, which code page 437 has.
  const Checked<std::string> shown = Cp437FromUtf8(line);
  screen_.PrintText(shown ? *shown : line, LineEnd::kYes);
  screen_.PrintText("Hit any key to return to system", LineEnd::kYes);
  try {
    keys_.ReadKey();
  } catch (const InputExhausted&) {
    // Nobody is left to press the key: stop all the same.
  }
  throw ProgramExit{1, line};
}

}  // namespace fractales
