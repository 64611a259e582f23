#include "program/screens/screen_text.h"

#include "program/program_state.h"
#include "services/cp437.h"

namespace fractales {

void PrintProgramText(ProgramState& state, std::string_view utf8, LineEnd lineEnd) {
  state.io.PrintText(Cp437FromUtf8(utf8), lineEnd);
}

}  // namespace fractales
