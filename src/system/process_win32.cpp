#include "system/process.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "system/program_folder_win32.h"
#include "system/wide_text_win32.h"

namespace fractales {
namespace {

bool HasHandle(DWORD which) {
  const HANDLE handle = ::GetStdHandle(which);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

// A window-subsystem program started with no handles has its standard
// streams on no descriptor at all (-2), and the C library then refuses to
// reopen them: each is first put back on its own descriptor.
void Reopen(std::FILE* stream, int descriptor, const char* name, const char* mode) {
#ifndef _UCRT
  if (::_fileno(stream) < 0) stream->_file = descriptor;
#else
  static_cast<void>(descriptor);
#endif
  std::freopen(name, mode, stream);
}

UINT consoleCodePageBefore = 0;
bool errorSeen = true;

void RestoreConsoleCodePage() { ::SetConsoleOutputCP(consoleCodePageBefore); }

// The program is built for the window subsystem, so that a double-click
// opens no console. Started from a console, it writes to that one instead,
// in UTF-8 for as long as it runs; streams already sent elsewhere stay so.
// Whether it writes to a console.
bool WriteToTheStartingConsole(bool in, bool out, bool err) {
  if ((in && out && err) || !::AttachConsole(ATTACH_PARENT_PROCESS)) return false;
  if (!in) Reopen(stdin, 0, "CONIN$", "r");
  if (!out) Reopen(stdout, 1, "CONOUT$", "w");
  if (!err) Reopen(stderr, 2, "CONOUT$", "w");
  consoleCodePageBefore = ::GetConsoleOutputCP();
  if (::SetConsoleOutputCP(CP_UTF8)) std::atexit(RestoreConsoleCodePage);
  return true;
}

bool IsOpen(std::FILE* stream) { return ::_get_osfhandle(::_fileno(stream)) >= 0; }

// The zip's launchers (a .cmd each, whose console closes as soon as it has
// started the program) set FRACTALES_NO_CONSOLE: the program is then as if
// double-clicked, and holds nothing of that console, which would stay open.
bool StartedByALauncher() {
  const wchar_t* launched = ::_wgetenv(L"FRACTALES_NO_CONSOLE");
  return launched != nullptr && *launched != L'\0';
}

}  // namespace

void OpenClosedStandardDescriptors() {
  if (StartedByALauncher()) {
    for (const DWORD which : {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) ::SetStdHandle(which, nullptr);
    errorSeen = false;
  } else {
    const bool err = HasHandle(STD_ERROR_HANDLE);
    const bool console = WriteToTheStartingConsole(HasHandle(STD_INPUT_HANDLE), HasHandle(STD_OUTPUT_HANDLE), err);
    errorSeen = err || console;
  }
  if (StartedByALauncher() || !IsOpen(stdin)) Reopen(stdin, 0, "NUL", "r");
  if (StartedByALauncher() || !IsOpen(stdout)) Reopen(stdout, 1, "NUL", "w");
  if (StartedByALauncher() || !IsOpen(stderr)) Reopen(stderr, 2, "NUL", "w");
  // The C library would turn each "\n" into "\r\n": pictures written to
  // standard output, and every line, are to be the same bytes everywhere.
  for (std::FILE* stream : {stdin, stdout, stderr}) ::_setmode(::_fileno(stream), _O_BINARY);
}

// Windows has no signal for a file-size limit: a write past a quota fails
// with an error, which the writer reports.
void WriteShortPastFileSizeLimit() {}

bool StandardErrorSeen() { return errorSeen; }

bool RunningInsideAZip() {
  std::error_code error;
  const std::filesystem::path folder = ProgramFolder();
  if (std::filesystem::is_directory(folder / L"fonts", error)) return false;
  std::wstring temporary(MAX_PATH + 1, L'\0');
  const DWORD length = ::GetTempPathW(static_cast<DWORD>(temporary.size()), temporary.data());
  if (length == 0 || length > temporary.size()) return false;
  temporary.resize(length);
  // Both made absolute and in the system's own spelling, then compared
  // part by part, in any case, as Windows compares names.
  std::filesystem::path base = std::filesystem::weakly_canonical(temporary, error);
  if (!base.has_filename()) base = base.parent_path();
  if (error || base.empty()) return false;
  const std::filesystem::path here = std::filesystem::weakly_canonical(folder, error);
  if (error) return false;
  auto inside = here.begin();
  for (const std::filesystem::path& part : base) {
    if (inside == here.end()) return false;
    if (::CompareStringOrdinal(part.c_str(), -1, inside->c_str(), -1, TRUE) != CSTR_EQUAL) return false;
    ++inside;
  }
  return true;
}



void ShowMessageBox(const std::string& title, const std::string& text) {
  const wchar_t* testFile = ::_wgetenv(L"FRACTALES_MESSAGE_BOX_FILE");
  if (testFile != nullptr && *testFile != L'\0') {
    if (std::FILE* file = ::_wfopen(testFile, L"wb")) {
      std::fprintf(file, "%s\n%s\n", title.c_str(), text.c_str());
      std::fclose(file);
    }
    return;
  }
  ::MessageBoxW(nullptr, WideOf(text).c_str(), WideOf(title).c_str(), MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

std::vector<std::string> ArgumentsInUtf8(int argc, char** argv) {
  int count = 0;
  wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (wide == nullptr) return {argv, argv + argc};
  std::vector<std::string> arguments;
  for (int i = 0; i < count; ++i) arguments.push_back(Utf8Of(wide[i]));
  ::LocalFree(wide);
  return arguments;
}

}  // namespace fractales
