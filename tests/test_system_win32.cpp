// The suite's commands in the Windows suite, which runs under wine: cmd.exe,
// no timeout(1), the Microsoft C library's heap, no Linux programs.
#include <malloc.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "test_system.h"

namespace fractales::test_support {

// A word in double quotes, for cmd.exe (no test's word has one).
std::string ShellQuoted(const std::string& word) { return "\"" + word + "\""; }

CommandResult RunFractalesTool(const std::string& program, const std::string& arguments,
                               const std::filesystem::path& folder) {
  // Under wine, the desktop's helper that a drawing program starts takes on
  // its standard streams and keeps them open for a moment after it ends:
  // each run has streams of its own, outside the folder a test looks at.
  static int runs = 0;
  const auto streams =
      std::filesystem::temp_directory_path() / ("fractales-streams-" + ProcessTag() + "-" + std::to_string(++runs));
  const std::filesystem::path out = streams.string() + "-out.txt";
  const std::filesystem::path err = streams.string() + "-err.txt";
  // The commands are written for a POSIX shell: their single quotes are
  // cmd.exe's double quotes. cmd.exe waits for a program of the window
  // subsystem only through start /wait, and drops the first and the last
  // quote of the whole line.
  std::string words = arguments;
  std::replace(words.begin(), words.end(), '\'', '"');
  const std::string command = "\"cd /d " + ShellQuoted(folder.string()) + " && start \"\" /b /wait " +
                              ShellQuoted(program) + " " + words + " <NUL >" + ShellQuoted(out.string()) +
                              " 2>" + ShellQuoted(err.string()) + "\"";
  CommandResult result;
  result.status = std::system(command.c_str());
  // cmd.exe itself did not start: say why, where the test shows what the run said.
  const int spawnErrno = errno;
  if (result.status == -1) {
    result.err = std::string("cmd.exe did not start: ") + std::strerror(spawnErrno) + "\n";
    return result;
  }
  result.out = ReadWholeFile(out);
  result.err = ReadWholeFile(err);
  std::error_code held;  // still held, under wine, for a moment: the prefix goes with the suite
  std::filesystem::remove(out, held);
  std::filesystem::remove(err, held);
  return result;
}

// No timeout(1) under wine's cmd.exe: ctest's own limit bounds the run.
CommandResult RunWithinSeconds(int /*seconds*/, const std::string& program, const std::string& arguments,
                               const std::filesystem::path& folder) {
  return RunFractalesTool(program, arguments, folder);
}

std::FILE* OpenCommandOutput(const std::string& command) { return ::_popen(command.c_str(), "r"); }

int CloseCommandOutput(std::FILE* pipe) { return ::_pclose(pipe); }

// An empty value removes the variable.
void SetEnvironment(const char* name, const char* value) { ::_putenv_s(name, value == nullptr ? "" : value); }

std::size_t AllocatedSize(void* block) { return ::_msize(block); }

bool LinuxToolsRun() { return false; }

}  // namespace fractales::test_support
