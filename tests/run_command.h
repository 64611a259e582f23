#pragma once
// Runs the built fractales program as a user would, for end-to-end tests.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "test_system.h"

namespace fractales::test_support {

// A test that reads the program's files with the Linux tools is skipped
// where they do not run (LinuxToolsRun).
#define FRACTALES_SKIP_WITHOUT_LINUX_TOOLS()                                                              \
  do {                                                                                                    \
    if (!::fractales::test_support::LinuxToolsRun())                                                      \
      GTEST_SKIP() << "read by the Linux tools in tests/windows/outputs_test.sh";                         \
  } while (false)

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
