#pragma once
// The canvas's accessible name: which of the program's screens it shows,
// told from the screen's first text row and the figure being shown. Plain
// code, tested natively.

#include <string>
#include <string_view>

#include "program/language.h"

namespace fractales {

struct ProgramState;

// `readableText` is ReadableText of the screen; `figure` the figure the
// program shows or last showed; `language` the screens'.
std::string ScreenLabel(std::string_view readableText, int figure, Language language);

// The order of the figure drawn at full size on the screen now, or last: the
// one whose side length the turtle steps; 0 at the thumbnails' size.
int OrderOnScreen(const ProgramState& state);

}  // namespace fractales
