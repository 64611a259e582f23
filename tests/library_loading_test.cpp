// The window's SDL and the worksheet's cairo and fontconfig are loaded only by
// the commands that use them: the others start without them and all they bring.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "export/sheet_font_library.h"
#include "export/sheet_libraries.h"
#include "library_double.h"
#include "run_command.h"
#include "system/library_loader.h"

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

// The loader itself, on a table of two functions of the C library.
#define FRACTALES_TEST_C_FUNCTIONS(X) \
  X(std::size_t, strlen, (const char* text), (text)) \
  X(int, atoi, (const char* text), (text))

FRACTALES_LIBRARY_TABLE(CFunctions, FRACTALES_TEST_C_FUNCTIONS)

// The same functions, two of them looked up by names the library lacks.
struct LackingFunctions {
  decltype(&::strlen) strlen = nullptr;
  decltype(&::atoi) atoi = nullptr;
  void FindAll(FunctionFinder& finder) {
    finder.Find(strlen, "fractales_no_such_function");
    finder.Find(atoi, "atoi");
    finder.Find(strlen, "fractales_nor_this_one");
  }
};

constexpr LoadableLibrary kCLibrary{"the test needs the C library", {"libc.so.6", "msvcrt.dll", "libSystem.B.dylib"},
                                    "libc6"};

TEST(LibraryLoading, TheLoaderFillsATableByNameOrSaysWhatIsMissing) {
  const Checked<CFunctions> loaded = LoadLibraryTable<CFunctions>(kCLibrary);
  ASSERT_TRUE(loaded) << loaded.message();
  EXPECT_EQ(loaded->strlen("fractales"), 9u);
  EXPECT_EQ(loaded->atoi("1024"), 1024);
  // The names it lacks, in the table's order, and nothing for those it has.
  const Checked<LackingFunctions> lacking = LoadLibraryTable<LackingFunctions>(kCLibrary);
  ASSERT_FALSE(lacking);
  EXPECT_EQ(lacking.message(), "the test needs the C library (install the package libc6): libc.so.6 lacks "
                               "fractales_no_such_function, fractales_nor_this_one");
  EXPECT_EQ(lacking.failure().status, kStatusFailed);
}

TEST(LibraryLoading, AMissingSheetLibraryIsNamedWithThePackageToInstall) {
  test_support::ExpectBothDoublesRefused(kCairoLibrary, "cairo_create, cairo_destroy", LoadLibraryTable<CairoFunctions>);
  test_support::ExpectBothDoublesRefused(kFontconfigLibrary, "FcConfigSubstitute, FcDefaultSubstitute",
                                         LoadLibraryTable<FontconfigFunctions>);
  const Checked<CairoFunctions> installed = LoadLibraryTable<CairoFunctions>(kCairoLibrary);
  ASSERT_TRUE(installed.ok()) << installed.message();
  EXPECT_STREQ(installed->cairo_status_to_string(CAIRO_STATUS_NO_MEMORY), "out of memory");
  ASSERT_TRUE(LoadLibraryTable<FontconfigFunctions>(kFontconfigLibrary).ok());
}

}  // namespace
}  // namespace fractales
