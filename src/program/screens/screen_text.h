#pragma once
// The program's texts are written in the source as UTF-8; this is where they
// become code page 437 on their way to the screen.

#include <string_view>

#include "services/screen_model.h"

namespace fractales {

struct ProgramState;

void PrintProgramText(ProgramState& state, std::string_view utf8, LineEnd lineEnd);

}  // namespace fractales
