#include "export/sheet_font.h"

#include <string>

#include "system/fonts.h"

namespace fractales {

// cairo asks Windows for the font by name, and Windows too draws with the
// nearest it has: the sheet's font comes in the zip's fonts/ folder.
Checked<void> CheckSheetFont() {
  if (FontFamilyInstalled(kSheetFont)) return {};
  return Failed(std::string("the worksheet's font ") + kSheetFont +
                " is not installed: keep the fonts folder of the zip beside fractales.exe");
}

}  // namespace fractales
