// The suite's commands on Linux: a POSIX shell, timeout(1), glibc's heap.
#include <malloc.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>

#include "test_system.h"

namespace fractales::test_support {

// Single quotes keep the shell from expanding what is inside, but cannot hold one themselves: each
// is written by closing the quotes, adding an escaped one and opening them again, so it's becomes
// 'it'\''s'.
std::string ShellQuoted(const std::string& word) {
  std::string quoted = "'";
  for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

CommandResult RunFractalesTool(const std::string& program, const std::string& arguments,
                               const std::filesystem::path& folder) {
  const auto out = folder / "stdout.txt";
  const auto err = folder / "stderr.txt";
  // The redirections are opened after the cd, so `folder` has to be an absolute path for the shell
  // and the reads below to mean the same two files.
  const std::string command = "cd " + ShellQuoted(folder.string()) + " && " + ShellQuoted(program) + " " +
                              arguments + " </dev/null >" + ShellQuoted(out.string()) + " 2>" +
                              ShellQuoted(err.string());
  const int raw = std::system(command.c_str());
  CommandResult result;
  // system() gives a wait status, not an exit code; a shell that did not start or did not exit
  // normally becomes -1.
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  result.out = ReadWholeFile(out);
  result.err = ReadWholeFile(err);
  // The error_code overload keeps a stream file that was never created, as after a failed cd, from
  // throwing.
  std::error_code gone;
  std::filesystem::remove(out, gone);
  std::filesystem::remove(err, gone);
  return result;
}

CommandResult RunWithinSeconds(int seconds, const std::string& program, const std::string& arguments,
                               const std::filesystem::path& folder) {
  // timeout(1) becomes the program and the real one its argument, hence quoted here; a run cut
  // short comes back with status 124.
  return RunFractalesTool("timeout", std::to_string(seconds) + " " + ShellQuoted(program) + " " + arguments, folder);
}

std::FILE* OpenCommandOutput(const std::string& command) { return ::popen(command.c_str(), "r"); }

int CloseCommandOutput(std::FILE* pipe) { return ::pclose(pipe); }

void SetEnvironment(const char* name, const char* value) {
  if (value == nullptr) {
    ::unsetenv(name);
  } else {
    ::setenv(name, value, 1);
  }
}

std::size_t AllocatedSize(void* block) { return ::malloc_usable_size(block); }

bool LinuxToolsRun() { return true; }

}  // namespace fractales::test_support
