#pragma once
// Runs the built fractales program as a user would, for end-to-end tests.

#include <unistd.h>
#ifdef _WIN32
#include <process.h>
#else
#include <sys/wait.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace fractales::test_support {

struct CommandResult {
  int status = -1;
  std::string out;
  std::string err;
};

// What names this process's scratch files and folders apart from every
// other process's of the suite, running or ended: under wine a process id is
// a small number given again at once, while a file of the process that had
// it may still be held open for a moment by wine's desktop helper.
inline const std::string& ProcessTag() {
  static const std::string tag = std::to_string(::getpid()) + "-" + std::to_string(std::random_device{}());
  return tag;
}

inline std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

#ifdef _WIN32
// The Windows suite runs under wine, where the commands go to cmd.exe: a
// word in double quotes (no test's word has one).
inline std::string ShellQuoted(const std::string& word) { return "\"" + word + "\""; }
#else
inline std::string ShellQuoted(const std::string& word) {
  std::string quoted = "'";
  for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}
#endif

// Runs `program` with the given (already quoted) arguments in `folder`, with
// no standard input.
inline CommandResult RunFractalesTool(const std::string& program, const std::string& arguments,
                                      const std::filesystem::path& folder) {
#ifdef _WIN32
  // Under wine, the desktop's helper that a drawing program starts takes on
  // its standard streams and keeps them open for a moment after it ends:
  // each run has streams of its own, outside the folder a test looks at.
  static int runs = 0;
  const auto streams =
      std::filesystem::temp_directory_path() / ("fractales-streams-" + ProcessTag() + "-" + std::to_string(++runs));
  const std::filesystem::path out = streams.string() + "-out.txt";
  const std::filesystem::path err = streams.string() + "-err.txt";
#else
  const auto out = folder / "stdout.txt";
  const auto err = folder / "stderr.txt";
#endif
#ifdef _WIN32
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
#else
  const std::string command = "cd " + ShellQuoted(folder.string()) + " && " + ShellQuoted(program) + " " +
                              arguments + " </dev/null >" + ShellQuoted(out.string()) + " 2>" +
                              ShellQuoted(err.string());
  const int raw = std::system(command.c_str());
  CommandResult result;
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
#endif
  result.out = ReadWholeFile(out);
  result.err = ReadWholeFile(err);
  std::error_code held;  // still held, under wine, for a moment: the prefix goes with the suite
  std::filesystem::remove(out, held);
  std::filesystem::remove(err, held);
  return result;
}

// Poppler and librsvg are Linux programs, which the Windows suite under wine
// cannot start: tests/windows/outputs_test.sh reads the Windows program's
// worksheets and SVGs with them from the Linux side.
#ifdef _WIN32
#define FRACTALES_SKIP_WITHOUT_LINUX_TOOLS() GTEST_SKIP() << "read by the Linux tools in tests/windows/outputs_test.sh"
#else
#define FRACTALES_SKIP_WITHOUT_LINUX_TOOLS() static_cast<void>(0)
#endif

// Runs FRACTALES_BINARY so.
inline CommandResult RunFractales(const std::string& arguments, const std::filesystem::path& folder) {
  return RunFractalesTool(FRACTALES_BINARY, arguments, folder);
}

// A fresh empty folder under the test temporary directory, named after this
// process too: other builds' suites may run at the same time and share it.
inline std::filesystem::path FreshFolder(const std::string& name) {
  const auto folder =
      std::filesystem::path(::testing::TempDir()) / ("fractales-" + name + "-" + ProcessTag());
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

}  // namespace fractales::test_support
