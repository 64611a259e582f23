#pragma once
// The canvas's accessible name: which of the program's screens it shows,
// told from the screen's first text row and the figure being shown. Plain
// code, tested natively.

#include <string>
#include <string_view>

namespace fractales {

// `readableText` is ReadableText of the screen; `figure` the figure the
// program shows or last showed.
std::string ScreenLabel(std::string_view readableText, int figure);

}  // namespace fractales
