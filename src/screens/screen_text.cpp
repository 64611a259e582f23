/*
 * Converts UTF-8 text to code page 437 and prints it at the cursor.
 */
#include "screens/screen_text.h"

#include "common/program_state.h"
#include "platform/cp437.h"

namespace fractales {

void PrintProgramText(ProgramState& state, std::string_view utf8, LineEnd lineEnd) {
  state.io.PrintText(Cp437FromUtf8(utf8), lineEnd);
}

}  // namespace fractales
