// The headless command line, run as a user would run it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "export/png_codec.h"
#include "language_files.h"
#include "run_command.h"

namespace fractales {
namespace {

using ::testing::HasSubstr;

using test_support::FreshFolder;
using test_support::RunFractales;
using test_support::LanguageFileChoices;

// Looks at the folder's direct entries only, and a subfolder counts as one entry.
std::size_t FilesIn(const std::filesystem::path& folder) {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
  return count;
}

TEST(HeadlessCommand, WritesWhatTheScreenShows) {
  const auto folder = FreshFolder("headless");
  struct Case {
    const char* arguments;
    const char* reference;  // a golden picture, or nullptr for a black screen
  };
  const Case cases[] = {
      {"--headless --screenshot g.png", "gallery"},
      {"--headless --keys 4xxxxx6 --screenshot g.png", "figure4-browser-order6"},
      {"--headless --keys F --screenshot g.png", nullptr},  // F has just cleared the screen
      {"--headless --keys a1xxxx0F --screenshot g.png", nullptr},
  };
  for (const Case& c : cases) {
    const auto result = RunFractales(c.arguments, folder);
    EXPECT_EQ(result.status, 0) << c.arguments << ": " << result.err;
    const Checked<Framebuffer> got = ReadScreenPng((folder / "g.png").string());
    ASSERT_TRUE(got) << got.message();
    // A default Framebuffer serves as the black screen, so those cases need no reference picture.
    // Both results are asserted before being dereferenced below.
    const Checked<Framebuffer> expected =
        c.reference ? ReadScreenPng(std::string(FRACTALES_TEST_DATA) + "/" + c.reference + ".png") : Framebuffer{};
    ASSERT_TRUE(expected) << expected.message();
    EXPECT_EQ(*got, *expected) << c.arguments;
  }
}

TEST(HeadlessCommand, PrintsTheTextRowsItEndsOn) {
  const auto folder = FreshFolder("print-text");
  const auto result = RunFractales("--headless --keys 2xxxxxx4 --print-text", folder);
  EXPECT_EQ(result.status, 0) << result.err;
  // The whole output is compared, so anything else printed to standard output fails the test.
  EXPECT_EQ(result.out, "Dibujo con nº de orden  4\nPulsa cualquier tecla para continuar...\n");
}

TEST(HeadlessCommand, BadInputGetsOneLineAndAStatus) {
  const auto folder = FreshFolder("bad-input");
  std::filesystem::create_directory(folder / "taken.png");  // a folder where the picture should go
  struct Case {
    const char* arguments;
    int status;
    const char* named;  // what the message must name
  };
  // Status 2 goes with arguments that cannot be accepted, status 1 with accepted arguments whose
  // picture cannot be written, here because its folder is missing or its name belongs to a folder.
  const Case cases[] = {
      {"--bogus", 2, "--bogus"},
      {"--headless --keys", 2, "--keys"},
      {"--headless --keys '2{foo}' --screenshot s.png", 2, "{foo}"},
      {"--headless --keys '{after:5}' --screenshot s.png", 2, "{after:5}"},
      {"--headless --screenshot picture.txt", 2, "picture.txt"},
      {"--screenshot s.png", 2, "--headless"},
      {"--print-text", 2, "--headless"},
      {"--headless --screenshot missing/s.png", 1, "missing/s.png"},
      {"--headless --screenshot taken.png", 1, "taken.png"},
  };
  for (const Case& c : cases) {
    const auto result = RunFractales(c.arguments, folder);
    EXPECT_EQ(result.status, c.status) << c.arguments;
    EXPECT_THAT(result.err, HasSubstr(c.named)) << c.arguments << ": " << result.err;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    // The one entry allowed is the taken.png folder made above.
    EXPECT_EQ(FilesIn(folder), 1u) << "no file, partial or whole, after " << c.arguments;
  }
}

// Every command takes --lang. Spanish is the default, byte for byte; the
// drawings and the command line's own output are the same in every language.
TEST(LangOption, EveryCommandTakesItAndSpanishIsTheDefault) {
  const auto folder = FreshFolder("lang");
  const char* commands[] = {
      "--headless --keys 2xxxxxx4 --screenshot o.png --print-text",
      "--headless --keys 3xxxxx --screenshot o.png --print-text",
      "render --figure 2 --orders 1-4 --out o.png",
      "render --figure 4 --orders 3 --out o.svg",
      "render --table --figure 2 --format csv",
      "render --list",
      "catalogue",
  };
  // Both pictures are removed first, or a run that wrote none would be judged by the picture of
  // the run before. Printed output and picture bytes are joined, so a single comparison of two
  // runs covers both.
  const auto run = [&folder](const std::string& arguments) {
    std::filesystem::remove(folder / "o.png");
    std::filesystem::remove(folder / "o.svg");
    const auto result = RunFractales(arguments, folder);
    EXPECT_EQ(result.status, 0) << arguments << ": " << result.err;
    const std::string picture = test_support::ReadWholeFile(folder / "o.png") + test_support::ReadWholeFile(folder / "o.svg");
    return result.out + picture;
  };
  // Copied into a std::string so that the language option can be appended with +.
  for (const std::string command : commands) {
    // The run without --lang is the baseline for the others. The language code is accepted in
    // capitals too.
    const std::string plain = run(command);
    EXPECT_EQ(run(command + " --lang es"), plain) << command;
    EXPECT_EQ(run(command + " --lang ES"), plain) << command;
    // The headless commands are left out because they print screen rows, and those are translated:
    // English gives "Order 4" where Spanish gives "Dibujo con nº de orden  4".
    if (!command.starts_with("--headless")) {
      EXPECT_EQ(run(command + " --lang en"), plain) << command;
    }
  }
  // The window's screens and the headless run's are the same screens.
  EXPECT_EQ(RunFractales("--lang en --headless --keys 2xxxxxx4 --print-text", folder).out,
            "Order 4\nPress any key to continue...\n");
  // This time --lang follows --headless, where the run above had it in front: the order of the two
  // does not matter.
  EXPECT_EQ(RunFractales("--headless --lang en --keys 3xxxxx --print-text", folder).out,
            "They are made by repeating a base pattern. Which one?\n"
            "Want a particular one? Type an order number from 1 to 6\n");
}

TEST(LangOption, ALanguageThatIsNotThereIsRefusedInOneLine) {
  const auto folder = FreshFolder("lang-refused");
  // The second member is the value as the message must show it: in the capitals it was typed in,
  // described in words when empty, and with the control byte 1 spelled out as the four characters
  // \x01.
  const std::pair<const char*, const char*> cases[] = {
      {"--lang zxx", "'zxx'"},
      {"--headless --lang ZXX", "'ZXX'"},
      {"--headless --lang ''", "an empty value"},
      {"render --list --lang spanish", "'spanish'"},
      {"render --sheet s.pdf --figure 2 --lang zxx", "'zxx'"},
      {"catalogue --lang 'e\001s'", "'e\\x01s'"},
  };
  for (const auto& [arguments, value] : cases) {
    // The list of languages comes from a helper, so the expected message is not tied to a fixed
    // set of them.
    const std::string message = "fractales: --lang takes " + LanguageFileChoices() + ", not " + value + "\n";
    const auto result = RunFractales(arguments, folder);
    EXPECT_EQ(result.status, 2) << arguments;
    EXPECT_EQ(result.err, message) << arguments;
    EXPECT_EQ(result.out, "") << arguments;
    // Holds for the --sheet case as well: the language is refused without leaving an s.pdf behind.
    EXPECT_EQ(FilesIn(folder), 0u) << arguments;
  }
}

TEST(HeadlessCommand, HelpAndVersion) {
  const auto folder = FreshFolder("help");
  const auto help = RunFractales("--help", folder);
  EXPECT_EQ(help.status, 0);
  for (const char* option : {"--headless", "--keys", "--screenshot", "render"}) {
    EXPECT_THAT(help.out, HasSubstr(option)) << option;
  }
  const auto version = RunFractales("--version", folder);
  EXPECT_EQ(version.status, 0);
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test. The version after the name is left open.
  EXPECT_EQ(version.out.rfind("fractales ", 0), 0u) << version.out;
}

}  // namespace
}  // namespace fractales
