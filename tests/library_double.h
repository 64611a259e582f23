#pragma once
// A test double of a loadable library: its description with the names
// changed, so that a host's test can load "the same library" as one that is
// not installed, or as a library that is there but is another one.

#include <gmock/gmock.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "system/library_loader.h"

namespace fractales::test_support {

inline LoadableLibrary NotInstalled(LoadableLibrary library) {
  library.names = {"libfractales-no-such-library.so.0", "fractales-no-such-library.dll",
                   "libfractales-no-such-library.0.dylib"};
  return library;
}

// The C library: always there, and with none of the functions of the others.
inline LoadableLibrary AnotherLibrary(LoadableLibrary library) {
  library.names = {"libc.so.6", "msvcrt.dll", "libSystem.B.dylib"};
  return library;
}

// `open` (a table's opener) refuses both doubles of `real` with one line that
// names the package to install, and the library that is not there or the
// table's first functions (`firstMissing`, "cairo_create, cairo_destroy").
template <typename Open>
void ExpectBothDoublesRefused(const LoadableLibrary& real, const std::string& firstMissing, Open open) {
  struct Case {
    LoadableLibrary library;
    std::string named;
  };
  const Case cases[] = {
      {NotInstalled(real), "libfractales-no-such-library.so.0"},
      {AnotherLibrary(real), "libc.so.6 lacks " + firstMissing},
  };
  for (const Case& c : cases) {
    const auto opened = open(c.library);
    ASSERT_FALSE(opened.ok()) << c.library.names.soname;
    const std::string expectedStart = std::string(real.need) + " (install the package " + std::string(real.package) + "): ";
    EXPECT_EQ(opened.message().rfind(expectedStart, 0), 0u) << opened.message();
    EXPECT_THAT(opened.message(), ::testing::HasSubstr(c.named)) << opened.message();
    EXPECT_THAT(opened.message(), ::testing::Not(::testing::HasSubstr("\n"))) << opened.message();
  }
}

}  // namespace fractales::test_support
