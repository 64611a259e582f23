#pragma once
// Fonts on Windows, where the worksheet's font comes with the program: the
// zip's fonts/ folder beside fractales.exe, used by this process alone, so
// that nothing is installed. (Elsewhere fontconfig finds the system's fonts:
// export/sheet_font.cpp.)

#include <string>

namespace fractales {

// Whether `family` can be drawn, counting the fonts beside the program.
bool FontFamilyInstalled(const std::string& family);

}  // namespace fractales
