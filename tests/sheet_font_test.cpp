// The worksheet is drawn in DejaVu Sans or not at all: with fontconfig
// pointed at folders that hold other fonts, render --sheet refuses in one
// line, names the family it would have got, and leaves no file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "run_command.h"

namespace fractales {
namespace {

using ::testing::HasSubstr;

namespace fs = std::filesystem;

constexpr const char* kDejaVuFolder = "/usr/share/fonts/truetype/dejavu";

struct FontCase {
  const char* name;
  std::vector<const char*> fonts;  // files of kDejaVuFolder the only font folder holds
  int status;
  const char* saying;  // in the one line on standard error; empty when it succeeds
};

const FontCase kFontCases[] = {
    {"the sheet's font", {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}, 0, ""},
    {"only its monospaced cousin", {"DejaVuSansMono.ttf"}, 1,
     "the worksheet's font DejaVu Sans is not installed (fontconfig would give 'DejaVu Sans Mono'); "
     "install fonts-dejavu-core"},
    {"no font at all", {}, 1, "(fontconfig would give no font at all)"},
};

// A fontconfig configuration whose one font folder holds `fonts`, with no
// aliases of the system's.
fs::path FontConfiguration(const fs::path& folder, const std::vector<const char*>& fonts) {
  const fs::path fontFolder = folder / "fonts";
  fs::create_directories(fontFolder);
  for (const char* font : fonts) fs::copy_file(fs::path(kDejaVuFolder) / font, fontFolder / font);
  const fs::path configuration = folder / "fonts.conf";
  std::ofstream(configuration) << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                               << "<fontconfig><dir>" << fontFolder.string() << "</dir><cachedir>"
                               << (folder / "cache").string() << "</cachedir></fontconfig>\n";
  return configuration;
}

TEST(SheetFont, DrawnInDejaVuSansOrRefused) {
  for (const FontCase& font : kFontCases) {
    SCOPED_TRACE(font.name);
    const fs::path folder = test_support::FreshFolder("sheet-font");
    const fs::path configuration = FontConfiguration(folder, font.fonts);
    ASSERT_EQ(setenv("FONTCONFIG_FILE", configuration.c_str(), 1), 0);
    const test_support::CommandResult result = test_support::RunFractales("render --figure 2 --sheet sheet.pdf", folder);
    unsetenv("FONTCONFIG_FILE");
    EXPECT_EQ(result.status, font.status);
    EXPECT_EQ(fs::exists(folder / "sheet.pdf"), font.status == 0);
    if (font.status == 0) {
      EXPECT_EQ(result.err, "");
      EXPECT_THAT(test_support::ReadWholeFile(folder / "sheet.pdf"), HasSubstr("+DejaVuSans"));
    } else {
      EXPECT_THAT(result.err, HasSubstr(font.saying)) << result.err;
      EXPECT_EQ(result.err.rfind("fractales: ", 0), 0u) << result.err;
      EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
    }
  }
}

}  // namespace
}  // namespace fractales
