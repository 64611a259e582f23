#pragma once
// Fonts on Windows, where the worksheet's font comes with the program: the
// zip's fonts/ folder beside fractales.exe, read by the program alone, so
// that nothing is installed. (Elsewhere fontconfig finds the system's fonts:
// export/sheet_font.cpp.)

#include <string>

namespace fractales {

// The path, in UTF-8, of the font file `file` of the fonts/ folder beside
// the program.
std::string FontFileBesideTheProgram(const std::string& file);

}  // namespace fractales
