#include "program/screens/screen_text.h"

#include "program/program_state.h"
#include "services/cp437.h"

namespace fractales {

void PrintProgramText(ProgramState& state, std::string_view utf8, LineEnd lineEnd) {
  const Checked<std::string> cp437 = Cp437FromUtf8(utf8);
  // Every text of the program's own is code page 437, as the screens' tests
  // see; one that is not stops the program the way a bad call to the screen does.
  if (!cp437) state.io.FatalStop("Illegal function call", "in PrintText (" + cp437.message() + ")");
  state.io.PrintText(*cp437, lineEnd);
}

}  // namespace fractales
