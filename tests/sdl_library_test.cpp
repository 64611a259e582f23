#include "hosts/sdl/sdl_library.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "run_command.h"

namespace fractales {
namespace {

TEST(SdlLibrary, TheInstalledLibraryFillsTheWholeTable) {
  const Checked<SdlFunctions> functions = OpenSdlLibrary(kSdlLibrary);
  ASSERT_TRUE(functions.ok()) << functions.message();
#define FRACTALES_SDL_EXPECT_FOUND(name) EXPECT_NE(functions->name, nullptr) << #name;
  FRACTALES_SDL_FUNCTIONS(FRACTALES_SDL_EXPECT_FOUND)
#undef FRACTALES_SDL_EXPECT_FOUND
  // The table's functions are SDL's: it names its video drivers before any start.
  ASSERT_GT(functions->SDL_GetNumVideoDrivers(), 0);
  EXPECT_NE(functions->SDL_GetVideoDriver(0), nullptr);
}

TEST(SdlLibrary, AMissingLibraryOrFunctionIsNamedWithThePackageToInstall) {
  struct Case {
    const char* library;
    const char* named;  // in the message, besides the package
  };
  const Case cases[] = {
      {"libfractales-no-such-library.so.0", "libfractales-no-such-library.so.0"},
      // A library that loads but is not SDL: every function is missing.
      {"libm.so.6", "lacks SDL_CreateRenderer, SDL_CreateTexture"},
  };
  for (const Case& c : cases) {
    const Checked<SdlFunctions> functions = OpenSdlLibrary(c.library);
    ASSERT_FALSE(functions.ok()) << c.library;
    EXPECT_NE(functions.message().find("libsdl2-2.0-0"), std::string::npos) << functions.message();
    EXPECT_NE(functions.message().find(c.named), std::string::npos) << functions.message();
    EXPECT_EQ(functions.message().find('\n'), std::string::npos) << functions.message();
  }
}

// The dynamic loader names every library it opens (LD_DEBUG=files); the
// commands that open no window must open no SDL.
TEST(SdlLibrary, CommandsWithoutAWindowDoNotLoadIt) {
  const auto folder = testing::FreshFolder("no-sdl");
  const char* commands[] = {"--version", "--headless --keys 1xF", "render --figure 2 --orders 3 --out f.png",
                            "render --list", "catalogue"};
  ASSERT_EQ(setenv("LD_DEBUG", "files", 1), 0);
  for (const char* command : commands) {
    const testing::CommandResult result = testing::RunFractales(command, folder);
    EXPECT_EQ(result.status, 0) << command << ": " << result.err.substr(0, 400);
    EXPECT_NE(result.err.find("libpng"), std::string::npos) << command << ": the loader's trace is missing";
    EXPECT_EQ(result.err.find("libSDL2"), std::string::npos) << command << " loads SDL";
  }
  unsetenv("LD_DEBUG");
}

}  // namespace
}  // namespace fractales
