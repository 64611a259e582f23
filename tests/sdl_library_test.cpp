/*
 * Checks that the installed SDL library fills the whole SdlFunctions table, and that a missing
 * library or function is refused with a message.
 */
#include "hosts/sdl/sdl_library.h"

#include <gtest/gtest.h>

#include <string>

#include "library_double.h"

namespace fractales {
namespace {

TEST(SdlLibrary, TheInstalledLibraryFillsTheWholeTable) {
  const Checked<SdlFunctions> functions = LoadLibraryTable<SdlFunctions>(kSdlLibrary);
  ASSERT_TRUE(functions.ok()) << functions.message();
// The function list expands this once per entry; name selects the table's member, and #name puts
// it in the failure message.
#define FRACTALES_SDL_EXPECT_FOUND(result, name, parameters, arguments) EXPECT_NE(functions->name, nullptr) << #name;
  FRACTALES_SDL_FUNCTIONS(FRACTALES_SDL_EXPECT_FOUND)
#undef FRACTALES_SDL_EXPECT_FOUND
  // The table's functions are SDL's: it names its video drivers before any start.
  ASSERT_GT(functions->SDL_GetNumVideoDrivers(), 0);
  EXPECT_NE(functions->SDL_GetVideoDriver(0), nullptr);
}

TEST(SdlLibrary, AMissingLibraryOrFunctionIsNamedWithThePackageToInstall) {
  test_support::ExpectBothDoublesRefused(kSdlLibrary, "SDL_CreateRenderer, SDL_CreateTexture", LoadLibraryTable<SdlFunctions>);
}

}  // namespace
}  // namespace fractales
