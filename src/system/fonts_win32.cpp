/*
 * Builds the path from the running program's folder, without checking that the file exists.
 */
#include "system/fonts.h"

#include "system/program_folder_win32.h"
#include "system/wide_text_win32.h"

namespace fractales {

std::string FontFileBesideTheProgram(const std::string& file) {
  return Utf8Of((ProgramFolder() / L"fonts" / WideOf(file)).wstring());
}

}  // namespace fractales
