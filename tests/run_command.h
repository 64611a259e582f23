#pragma once
// Runs the built fractales program as a user would, for end-to-end tests.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fractales::test_support {

struct CommandResult {
  int status = -1;
  std::string out;
  std::string err;
};

inline std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline std::string ShellQuoted(const std::string& word) {
  std::string quoted = "'";
  for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Runs `program` with the given (already quoted) arguments in `folder`, with
// no standard input.
inline CommandResult RunFractalesTool(const std::string& program, const std::string& arguments,
                                      const std::filesystem::path& folder) {
  const auto out = folder / "stdout.txt";
  const auto err = folder / "stderr.txt";
  const std::string command = "cd " + ShellQuoted(folder.string()) + " && " + ShellQuoted(program) + " " +
                              arguments + " </dev/null >" + ShellQuoted(out.string()) + " 2>" +
                              ShellQuoted(err.string());
  const int raw = std::system(command.c_str());
  CommandResult result;
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  result.out = ReadWholeFile(out);
  result.err = ReadWholeFile(err);
  std::filesystem::remove(out);
  std::filesystem::remove(err);
  return result;
}

// Runs FRACTALES_BINARY so.
inline CommandResult RunFractales(const std::string& arguments, const std::filesystem::path& folder) {
  return RunFractalesTool(FRACTALES_BINARY, arguments, folder);
}

// A fresh empty folder under the test temporary directory, named after this
// process too: other builds' suites may run at the same time and share it.
inline std::filesystem::path FreshFolder(const std::string& name) {
  const auto folder =
      std::filesystem::path(::testing::TempDir()) / ("fractales-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

}  // namespace fractales::test_support
