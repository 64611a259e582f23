#include "hosts/sdl/sdl_library.h"

#include <gtest/gtest.h>

#include <string>

namespace fractales {
namespace {

TEST(SdlLibrary, TheInstalledLibraryFillsTheWholeTable) {
  const Checked<SdlFunctions> functions = OpenSdlLibrary(kSdlLibrary);
  ASSERT_TRUE(functions.ok()) << functions.message();
#define FRACTALES_SDL_EXPECT_FOUND(result, name, parameters, arguments) EXPECT_NE(functions->name, nullptr) << #name;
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

}  // namespace
}  // namespace fractales
