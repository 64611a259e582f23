#include "system/fonts.h"

#include <windows.h>

#include <filesystem>
#include <system_error>

#include "system/program_folder_win32.h"
#include "system/wide_text_win32.h"

namespace fractales {
namespace {

// The fonts of the zip's fonts/ folder, for this process only, once.
void AddFontsBesideTheProgram() {
  static const bool added = [] {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(ProgramFolder() / L"fonts", error)) {
      if (entry.path().extension() == L".ttf") ::AddFontResourceExW(entry.path().c_str(), FR_PRIVATE, nullptr);
    }
    return true;
  }();
  static_cast<void>(added);
}

int CALLBACK NoteFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

}  // namespace

bool FontFamilyInstalled(const std::string& family) {
  AddFontsBesideTheProgram();
  LOGFONTW wanted{};
  wanted.lfCharSet = DEFAULT_CHARSET;
  const std::wstring name = WideOf(family);
  if (name.size() >= std::size(wanted.lfFaceName)) return false;
  name.copy(wanted.lfFaceName, name.size());
  bool found = false;
  const HDC screen = ::GetDC(nullptr);
  ::EnumFontFamiliesExW(screen, &wanted, NoteFound, reinterpret_cast<LPARAM>(&found), 0);
  ::ReleaseDC(nullptr, screen);
  return found;
}

}  // namespace fractales
