/*
 * Hands names to Windows as wide text, so the system's code page plays no part.
 */
#include "system/paths.h"

#include <windows.h>
// After windows.h, which it needs.
#include <shlobj.h>

#include "system/wide_text_win32.h"

namespace fractales {

std::FILE* OpenFile(const std::string& path, const char* mode) {
  return ::_wfopen(WideOf(path).c_str(), WideOf(mode).c_str());
}

std::optional<std::filesystem::path> PicturesFolder() {
  wchar_t* folder = nullptr;
  std::optional<std::filesystem::path> found;
  // KF_FLAG_CREATE makes the folder if it is missing; the buffer is to be freed even when the call
  // fails.
  if (::SHGetKnownFolderPath(FOLDERID_Pictures, KF_FLAG_CREATE, nullptr, &folder) == S_OK) {
    found = std::filesystem::path(folder);
  }
  ::CoTaskMemFree(folder);
  return found;
}

}  // namespace fractales
