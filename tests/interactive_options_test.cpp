// The interactive options, read by the window's command line and by the
// page's address from one table: the same values, the same sentences.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/command_line.h"
#include "frontend/interactive_options.h"
#include "hosts/web/web_options.h"
#include "language_files.h"

namespace fractales {
namespace {

// Builds the argv that ParseCommandLine reads. The inserted first element fills the slot of the
// program's own name, so {"--scale", "25"} arrives as three arguments.
Checked<std::optional<CommandLine>> ParseArguments(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "fractales");
  std::vector<char*> argv;
  // The pointers lead into the strings held by arguments, so the insertion above has to come
  // first: a later one could move the strings and leave argv dangling.
  for (std::string& argument : arguments) argv.push_back(argument.data());
  return ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

// One refusal for both hosts. The name is kept bare so that the test can put "?" or "--" before
// it.
struct RefusedValue {
  const char* name;
  const char* value;
  std::string sentence;  // as the page says it; the command line names the option --NAME
};

TEST(InteractiveOptions, BothHostsRefuseAValueWithTheSameSentence) {
  // The speeds 0 and 1000000001 lie just outside the range, and 'Fill' shows that case counts. The
  // lang sentence is built from the language files' folder, so a new language needs no change
  // here.
  const RefusedValue cases[] = {
      {"fit", "x", "fit takes fill or whole, not 'x'"},
      {"fit", "Fill", "fit takes fill or whole, not 'Fill'"},
      {"speed", "fast", "speed takes segments per second from 1 to 1000000000 or max, not 'fast'"},
      {"speed", "0", "speed takes segments per second from 1 to 1000000000 or max, not '0'"},
      {"speed", "1000000001", "speed takes segments per second from 1 to 1000000000 or max, not '1000000001'"},
      {"speed", "-5", "speed takes segments per second from 1 to 1000000000 or max, not '-5'"},
      {"lang", "zxx", "lang takes " + test_support::LanguageFileChoices() + ", not 'zxx'"},
  };
  for (const RefusedValue& c : cases) {
    // The row {"fit", "x"} becomes the query "?fit=x" here and the two arguments "--fit" and "x"
    // below.
    const Checked<WebOptions> page = ParseWebOptions(std::string("?") + c.name + "=" + c.value);
    ASSERT_FALSE(page) << c.name << "=" << c.value;
    EXPECT_EQ(page.message(), c.sentence);
    EXPECT_EQ(page.failure().status, kStatusUsage);
    const auto window = ParseArguments({std::string("--") + c.name, c.value});
    ASSERT_FALSE(window) << c.name << " " << c.value;
    EXPECT_EQ(window.message(), std::string("--") + c.sentence);
    EXPECT_EQ(window.failure().status, kStatusUsage);
  }
}

// The one bound the hosts do not share: the page's canvas is enlarged by the
// browser up to 10240 pixels across, the window up to the largest picture.
TEST(InteractiveOptions, EachHostBoundsTheScaleByItsOwnPicture) {
  EXPECT_EQ(ParseWebOptions("?scale=17").message(), "scale takes a whole factor from 1 to 16, not '17'");
  EXPECT_EQ(ParseArguments({"--scale", "26"}).message(), "--scale takes a whole factor from 1 to 25, not '26'");
  EXPECT_EQ(ParseWebOptions("?scale=16")->scale, 16);
  const auto window = ParseArguments({"--scale", "25"});
  // Two checks in one: the parse did not fail, and the optional inside it holds a command line.
  ASSERT_TRUE(window && *window) << window.message();
  EXPECT_EQ((*window)->window.scale, 25);
}

TEST(InteractiveOptions, BothHostsReadTheSameValues) {
  struct Case {
    // The same options spelled for each host; the projector is a bare flag here and "projector=1"
    // in the query.
    std::vector<std::string> arguments;
    const char* query;
    SegmentsPerSecond pace;
    Fit fit;
    bool projector;
    Language language;
  };
  // The first row gives no option at all and so pins the defaults. The last takes the highest
  // speed, 1000000000, one below the value refused above.
  const Case cases[] = {
      {{}, "", kDefaultPace, Fit::kFill, false, Language::kSpanish},
      {{"--speed", "250", "--fit", "whole"}, "?speed=250&fit=whole", 250, Fit::kWhole, false, Language::kSpanish},
      {{"--speed", "max", "--projector", "--lang", "en"}, "?speed=max&projector=1&lang=en", kNoPace, Fit::kFill, true,
       Language::kEnglish},
      {{"--fit", "fill", "--speed", "1000000000"}, "?fit=fill&speed=1000000000", 1'000'000'000, Fit::kFill, false,
       Language::kSpanish},
  };
  for (const Case& c : cases) {
    const auto window = ParseArguments(c.arguments);
    ASSERT_TRUE(window && *window) << c.query << ": " << window.message();
    const Checked<WebOptions> page = ParseWebOptions(c.query);
    ASSERT_TRUE(page) << c.query << ": " << page.message();
    EXPECT_EQ((*window)->window.pace, c.pace) << c.query;
    EXPECT_EQ(page->pace, c.pace) << c.query;
    EXPECT_EQ((*window)->window.fit, c.fit) << c.query;
    EXPECT_EQ(page->fit, c.fit) << c.query;
    EXPECT_EQ((*window)->window.projector, c.projector) << c.query;
    EXPECT_EQ(page->projector, c.projector) << c.query;
    EXPECT_EQ((*window)->language, c.language) << c.query;
    // The page's language is optional, unlike the window's: a query without lang may leave it
    // empty, which counts as Spanish here.
    EXPECT_EQ(page->language.value_or(Language::kSpanish), c.language) << c.query;
  }
}

// Each row names itself once, and the table knows no name twice.
TEST(InteractiveOptions, TheTableNamesEveryOptionOnce) {
  for (const InteractiveOption& row : InteractiveOptionTable()) {
    // Compares addresses, not contents: were two rows to share a name, the lookup could return
    // only one of them, and the other row would fail.
    EXPECT_EQ(FindInteractiveOption(row.name), &row) << row.name;
    EXPECT_FALSE(row.help.empty()) << row.name;
  }
  EXPECT_EQ(FindInteractiveOption("catalogue"), nullptr);
  EXPECT_EQ(FindInteractiveOption(""), nullptr);
}

}  // namespace
}  // namespace fractales
