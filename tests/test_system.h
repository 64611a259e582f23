#pragma once
// What the suite does differently on each system, as src/system/ does for
// the program: the build picks test_system_posix.cpp or its twin
// test_system_win32.cpp (the Windows suite, which runs under wine).

#include <unistd.h>

#include <cstddef>
#include <cstdio>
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

// `word` quoted for the shell that runs the suite's commands.
std::string ShellQuoted(const std::string& word);

// Runs `program` with the given (already quoted) arguments in `folder`, with
// no standard input; what it wrote on its standard streams comes back.
CommandResult RunFractalesTool(const std::string& program, const std::string& arguments,
                               const std::filesystem::path& folder);

// As RunFractalesTool, stopped after `seconds` where the system has the
// means (timeout(1)); elsewhere the test runner's own limit bounds the run.
CommandResult RunWithinSeconds(int seconds, const std::string& program, const std::string& arguments,
                               const std::filesystem::path& folder);

// `command` started with its standard output to read (popen), and closed.
std::FILE* OpenCommandOutput(const std::string& command);
int CloseCommandOutput(std::FILE* pipe);

// Sets the environment variable `name` to `value`, or removes it (nullptr).
void SetEnvironment(const char* name, const char* value);

// The size the C library gave the block `malloc` returned.
std::size_t AllocatedSize(void* block);

// Whether the Linux programs the suite reads files with (poppler, librsvg,
// gifsicle...) run here: the Windows suite under wine cannot start them, and
// tests/windows/outputs_test.sh reads the Windows program's files with them
// from the Linux side instead.
bool LinuxToolsRun();

}  // namespace fractales::test_support
