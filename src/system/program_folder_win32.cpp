/*
 * Takes the running executable's full path from Windows and drops the file name.
 */
#include "system/program_folder_win32.h"

#include <windows.h>

#include <string>

namespace fractales {

std::filesystem::path ProgramFolder() {
  std::wstring name(32768, L'\0');
  const DWORD length = ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
  // A failed call gives length 0, hence an empty path.
  name.resize(length);
  return std::filesystem::path(name).parent_path();
}

}  // namespace fractales
