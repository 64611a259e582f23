// The window's SDL and the worksheet's cairo and fontconfig are loaded only by
// the commands that use them: the others start without them and all they bring.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "export/sheet_libraries.h"
#include "run_command.h"

namespace fractales {
namespace {

bool Loads(const std::string& loaderTrace, const std::string& library) {
  return loaderTrace.find(library) != std::string::npos;
}

// The dynamic loader names every library it opens (LD_DEBUG=files).
TEST(LibraryLoading, EachCommandLoadsOnlyTheLibrariesItUses) {
  struct Case {
    const char* command;
    bool sheet;  // loads cairo and fontconfig
  };
  const Case cases[] = {
      {"--version", false},
      {"--headless --keys 1xF --screenshot g.png", false},
      {"render --figure 2 --orders 3 --out f.png", false},
      {"render --figure 2 --orders 1-3 --animate f.gif", false},
      {"render --table --format json", false},
      {"catalogue", false},
      {"render --figure 2 --orders 1-3 --sheet f.pdf", true},
      {"render --figure 2 --orders 1-3 --sheet f.svg", true},
  };
  const auto folder = test_support::FreshFolder("library-loading");
  ASSERT_EQ(setenv("LD_DEBUG", "files", 1), 0);
  for (const Case& c : cases) {
    const test_support::CommandResult result = test_support::RunFractales(c.command, folder);
    EXPECT_EQ(result.status, 0) << c.command << ": " << result.err.substr(0, 400);
    ASSERT_TRUE(Loads(result.err, "libstdc++")) << c.command << ": no trace of the loader";
    EXPECT_FALSE(Loads(result.err, "libSDL2")) << c.command << " loads SDL";
    EXPECT_EQ(Loads(result.err, "libcairo"), c.sheet) << c.command;
    EXPECT_EQ(Loads(result.err, "libfontconfig"), c.sheet) << c.command;
  }
  unsetenv("LD_DEBUG");
}

TEST(LibraryLoading, AMissingSheetLibraryIsNamedWithThePackageToInstall) {
  struct Case {
    const char* library;
    const char* named;
  };
  const Case cases[] = {
      {"libfractales-no-such-library.so.0", "libfractales-no-such-library.so.0"},
      {"libm.so.6", "lacks cairo_create, cairo_destroy"},
  };
  for (const Case& c : cases) {
    const Checked<CairoFunctions> functions = OpenCairoLibrary(c.library);
    ASSERT_FALSE(functions.ok()) << c.library;
    EXPECT_NE(functions.message().find("libcairo2"), std::string::npos) << functions.message();
    EXPECT_NE(functions.message().find(c.named), std::string::npos) << functions.message();
  }
  const Checked<FontconfigFunctions> fontconfig = OpenFontconfigLibrary("libm.so.6");
  ASSERT_FALSE(fontconfig.ok());
  EXPECT_NE(fontconfig.message().find("libfontconfig1"), std::string::npos) << fontconfig.message();
  EXPECT_NE(fontconfig.message().find("lacks FcConfigSubstitute"), std::string::npos) << fontconfig.message();
  const Checked<CairoFunctions> installed = OpenCairoLibrary(kCairoLibrary);
  ASSERT_TRUE(installed.ok()) << installed.message();
  EXPECT_STREQ(installed->cairo_status_to_string(CAIRO_STATUS_NO_MEMORY), "out of memory");
  ASSERT_TRUE(OpenFontconfigLibrary(kFontconfigLibrary).ok());
}

}  // namespace
}  // namespace fractales
