/*
 * Converts text between UTF-8 and UTF-16 and words Windows error codes. Each conversion calls
 * Windows twice, first for the length, then to fill a string of that size. An error takes the C
 * library's wording if it maps to an errno, else Windows' own message, else its bare number.
 */
#include "system/wide_text_win32.h"

#include <windows.h>

#include <cerrno>
#include <cstring>

namespace fractales {

std::wstring WideOf(std::string_view text) {
  // Windows fails a conversion of length 0, so empty text is answered here.
  if (text.empty()) return {};
  // The length is passed explicitly, so the view needs no terminating null and the size counts
  // none.
  const int size = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
  return wide;
}

std::string Utf8Of(std::wstring_view text) {
  if (text.empty()) return {};
  const int size =
      ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), narrow.data(), size, nullptr,
                        nullptr);
  return narrow;
}

namespace {

// 0 means no errno counterpart, which sends SystemReason on to Windows' own message.
int ErrnoOf(unsigned long error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
      return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
      return EACCES;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_FILENAME_EXCED_RANGE:
      return ENAMETOOLONG;
    case ERROR_DIRECTORY:
    case ERROR_INVALID_NAME:
      return EINVAL;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return ENOMEM;
    default:
      return 0;
  }
}

}  // namespace

std::string SystemReason(unsigned long error) {
  if (const int number = ErrnoOf(error); number != 0) return std::strerror(number);
  wchar_t* text = nullptr;
  // Windows allocates the buffer and stores its address in text, hence the cast and the LocalFree
  // after copying. Inserts stay unexpanded, since no arguments are passed for them.
  const DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
      MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  // On failure text is still null and length 0, so the reason is empty and the number is given
  // instead.
  std::wstring reason(text != nullptr ? text : L"", length);
  ::LocalFree(text);
  // Windows ends its messages with a full stop and a line break.
  while (!reason.empty() && (reason.back() == L'\n' || reason.back() == L'\r' || reason.back() == L'.')) {
    reason.pop_back();
  }
  if (reason.empty()) return "Windows error " + std::to_string(error);
  return Utf8Of(reason);
}

}  // namespace fractales
