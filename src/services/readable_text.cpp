/*
 * Trims each row while a cell is still one byte, then converts what is left.
 */
#include "services/readable_text.h"

#include "services/cp437.h"

namespace fractales {

std::string ReadableText(const ScreenModel& screen) {
  std::string text;
  for (int row = 1; row <= kTextRows; ++row) {
    std::string cells = screen.TextRow(row);
    // On a blank row the search gives npos, and npos + 1 wraps to 0, so the whole row goes.
    cells.erase(cells.find_last_not_of(' ') + 1);
    if (!cells.empty()) text += Utf8FromCp437(cells) + "\n";
  }
  return text;
}

}  // namespace fractales
