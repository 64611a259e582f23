#include "system/file_writing.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "base/text.h"
#include "system/file_writing_system.h"
#include "system/paths.h"
#include "system/wide_text_win32.h"

namespace fractales {
namespace {

// The claimed file's name while it is not yet whole, for the console's
// ending events (Ctrl+C, Ctrl+Break, the console closed, logoff, shutdown),
// which Windows delivers on a thread of their own: a fixed buffer, filled
// before the handler can look at it.
wchar_t claimedName[32768];
volatile LONG claimedExists = 0;

BOOL WINAPI RemoveClaimedFileAndEnd(DWORD) {
  if (claimedExists != 0) ::DeleteFileW(claimedName);
  // Not handled here: Windows then ends the program as it would have.
  return FALSE;
}

Failure Cannot(const char* verb, const std::string& path, DWORD error) {
  return CannotWrite(path, SystemReason(error), verb);
}

// A file being written, known by name to the console handler while it
// lives, and deleted by Windows itself if the program ends in any way before
// it is whole (pending deletion, cancelled once the last byte is written).
class ClaimedFile {
 public:
  ClaimedFile() { ::SetConsoleCtrlHandler(RemoveClaimedFileAndEnd, TRUE); }
  ~ClaimedFile() {
    if (handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
    if (claimedExists != 0) ::DeleteFileW(claimedName);
    claimedExists = 0;
    ::SetConsoleCtrlHandler(RemoveClaimedFileAndEnd, FALSE);
  }
  ClaimedFile(const ClaimedFile&) = delete;
  ClaimedFile& operator=(const ClaimedFile&) = delete;

  // Creates `name`, which must not exist yet; false with the system's error.
  bool Create(const std::wstring& name) {
    if (name.size() >= std::size(claimedName)) {
      ::SetLastError(ERROR_FILENAME_EXCED_RANGE);
      return false;
    }
    std::memcpy(claimedName, name.c_str(), (name.size() + 1) * sizeof(wchar_t));
    // Shared for deletion, so that the handler can remove it while it is open.
    handle_ = ::CreateFileW(claimedName, GENERIC_WRITE | DELETE, FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle_ == INVALID_HANDLE_VALUE) return false;
    claimedExists = 1;
    SetPendingDeletion(true);
    return true;
  }

  // Writes all the bytes and closes the file, which then stays.
  bool Fill(std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
      const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1U << 30));
      DWORD written = 0;
      if (!::WriteFile(handle_, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
      bytes = bytes.subspan(written);
    }
    if (!SetPendingDeletion(false)) return false;
    const HANDLE handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    return ::CloseHandle(handle) != 0;
  }

  const wchar_t* Name() const { return claimedName; }

  // The file now has its final name, or is gone: nothing is left to remove.
  void Forget() { claimedExists = 0; }

 private:
  bool SetPendingDeletion(bool pending) {
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = pending ? TRUE : FALSE;
    return ::SetFileInformationByHandle(handle_, FileDispositionInfo, &disposition, sizeof disposition) != 0;
  }

  HANDLE handle_ = INVALID_HANDLE_VALUE;
};

// Claims a fresh name in `folder` for a temporary file, as mkstemp does.
bool CreateTemporary(ClaimedFile& file, const std::filesystem::path& folder) {
  static unsigned serial = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const unsigned long long salt =
        ::GetTickCount64() * 2654435761ULL ^ (static_cast<unsigned long long>(::GetCurrentProcessId()) << 20) ^
        ++serial;
    wchar_t leaf[40];
    std::swprintf(leaf, std::size(leaf), L".fractales-%06llx", salt & 0xffffffULL);
    if (file.Create((folder / leaf).wstring())) return true;
    if (::GetLastError() != ERROR_FILE_EXISTS) return false;
  }
  return false;
}

}  // namespace

Checked<void> WriteNamedFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes) {
  const std::filesystem::path target(WideOf(path));
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : std::filesystem::path(L".");
  ClaimedFile temporary;
  if (!CreateTemporary(temporary, folder) || !temporary.Fill(bytes)) return Cannot("write", path, ::GetLastError());
  // rename() does not replace a file on Windows; MoveFileEx does, in one step.
  if (!::MoveFileExW(temporary.Name(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return Cannot("write", path, ::GetLastError());
  }
  temporary.Forget();
  return {};
}

Checked<NewFile> WriteNewFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  ClaimedFile file;
  const std::string shown = TextOfPath(path);
  if (!file.Create(path.wstring())) {
    const DWORD error = ::GetLastError();
    if (error == ERROR_FILE_EXISTS) return NewFile::kNameTaken;
    return Cannot("create", shown, error);
  }
  if (!file.Fill(bytes)) return Cannot("write", shown, ::GetLastError());
  file.Forget();
  return NewFile::kWritten;
}

}  // namespace fractales
