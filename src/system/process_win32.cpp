#include "system/process.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>

#include "system/wide_text_win32.h"

namespace fractales {
namespace {

bool HasHandle(DWORD which) {
  const HANDLE handle = ::GetStdHandle(which);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

UINT consoleCodePageBefore = 0;

void RestoreConsoleCodePage() { ::SetConsoleOutputCP(consoleCodePageBefore); }

// The program is built for the window subsystem, so that a double-click
// opens no console. Started from a console, it writes to that one instead,
// in UTF-8 for as long as it runs; streams already sent elsewhere stay so.
void WriteToTheStartingConsole(bool in, bool out, bool err) {
  if ((in && out && err) || !::AttachConsole(ATTACH_PARENT_PROCESS)) return;
  if (!in) std::freopen("CONIN$", "r", stdin);
  if (!out) std::freopen("CONOUT$", "w", stdout);
  if (!err) std::freopen("CONOUT$", "w", stderr);
  consoleCodePageBefore = ::GetConsoleOutputCP();
  if (::SetConsoleOutputCP(CP_UTF8)) std::atexit(RestoreConsoleCodePage);
}

bool IsOpen(std::FILE* stream) { return ::_get_osfhandle(::_fileno(stream)) >= 0; }

}  // namespace

void OpenClosedStandardDescriptors() {
  WriteToTheStartingConsole(HasHandle(STD_INPUT_HANDLE), HasHandle(STD_OUTPUT_HANDLE), HasHandle(STD_ERROR_HANDLE));
  if (!IsOpen(stdin)) std::freopen("NUL", "r", stdin);
  if (!IsOpen(stdout)) std::freopen("NUL", "w", stdout);
  if (!IsOpen(stderr)) std::freopen("NUL", "w", stderr);
  // The C library would turn each "\n" into "\r\n": pictures written to
  // standard output, and every line, are to be the same bytes everywhere.
  for (std::FILE* stream : {stdin, stdout, stderr}) ::_setmode(::_fileno(stream), _O_BINARY);
}

// Windows has no signal for a file-size limit: a write past a quota fails
// with an error, which the writer reports.
void WriteShortPastFileSizeLimit() {}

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
