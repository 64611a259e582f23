// Catalogue files with figures that load but cannot be drawn as they say:
// every command on every one of them ends within seconds, with status 0, 1
// or 2, one line when it refuses, valid JSON for the table, and no file left
// but what it was asked to write.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "lesson/numbers/figure_numbers.h"
#include "lesson/numbers/growth_chart.h"
#include "lesson/tracing/loaded_catalogue.h"
#include "program/catalogue/catalogue_file.h"
#include "render_test_support.h"

namespace fractales {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

using test_support::CommandResult;
using test_support::ScratchFolder;

void WriteFile(const std::filesystem::path& path, const std::string& contents) {
  std::ofstream(path, std::ios::binary) << contents;
}

// Figure 6 of the built-in catalogue with some of its four lines replaced
// (an empty one is kept as it is).
struct MutatedFigure {
  const char* name;
  const char* header;
  const char* positions;
  const char* codes;
  const char* sides;
};

const MutatedFigure kMutations[] = {
    {"one segment of code 0", "1,120,60,-120,2,-1,5,7", "", "0", ""},
    {"repeatLimit -1", "4,120,60,-120,-1,-1,5,7", "", "", ""},
    {"stepLimit 100", "4,120,60,-120,2,-1,100,7", "", "", ""},
    {"stepLimit -2", "4,120,60,-120,2,-1,-2,7", "", "", ""},
    {"stepLimit 32767", "4,120,60,-120,2,-1,32767,7", "", "", ""},
    {"orderCount 0", "4,120,60,-120,2,-1,5,0", "", "", ""},
    {"orderCount -1", "4,120,60,-120,2,-1,5,-1", "", "", ""},
    {"thumbDepth -2", "", "490,360,610,430,-2", "", ""},
    {"thumbDepth 8", "", "490,360,610,430,8", "", ""},
    {"thumbDepth 50", "", "490,360,610,430,50", "", ""},
    {"side length 0", "", "", "", "0,127,42.2,14.1,4.7,1.56,.52"},
    {"segmentCount 0", "0,120,60,-120,2,-1,5,7", "", "", ""},
    {"segmentCount -32768", "-32768,120,60,-120,2,-1,5,7", "", "", "380,127,42.2,14.1,4.7,1.56,.52"},
    // 32768 sides, a show of orders 1 to 10: 32768 (4^10 - 1) / 3 segments, refused when loaded.
    {"a show of days", "4,120,60,-120,32767,-1,9,7", "", "", ""},
};

// The built-in catalogue as `fractales catalogue` prints it, figure 6's
// lines (labelled 73 to 76) replaced.
std::string MutatedCatalogue(const std::string& builtIn, const MutatedFigure& figure) {
  const std::map<std::string, const char*> replaced = {
      {"73:", figure.header}, {"74:", figure.positions}, {"75:", figure.codes}, {"76:", figure.sides}};
  std::string out;
  std::size_t start = 0;
  while (start < builtIn.size()) {
    const std::size_t end = builtIn.find('\n', start);
    std::string line = builtIn.substr(start, end - start);
    for (const auto& [label, text] : replaced) {
      if (line.starts_with(label) && *text != '\0') line = label + std::string(text);
    }
    out += line + "\n";
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return out;
}

struct Command {
  std::vector<std::string> arguments;  // after the program's name
  const char* writes;                  // the file it is asked to write, if any
  bool json = false;
  bool screenshot = false;  // written after the run, whatever it ended with: the stop is on it
};

const std::vector<Command> kCommands = {
    {{"catalogue", "--check", "f.txt"}, nullptr},
    {{"catalogue", "--complete", "f.txt"}, nullptr},
    {{"render", "--list", "--catalogue", "f.txt"}, nullptr},
    {{"render", "--table", "--catalogue", "f.txt"}, nullptr},
    {{"render", "--table", "--format", "csv", "--catalogue", "f.txt"}, nullptr},
    {{"render", "--table", "--format", "json", "--catalogue", "f.txt"}, nullptr, true},
    {{"render", "--catalogue", "f.txt", "--figure", "6", "--orders", "1", "--out", "o.png"}, "o.png"},
    {{"render", "--catalogue", "f.txt", "--figure", "6", "--orders", "1", "--out", "o.svg"}, "o.svg"},
    {{"render", "--catalogue", "f.txt", "--sheet", "s.pdf", "--figure", "6"}, "s.pdf"},
    {{"render", "--catalogue", "f.txt", "--sheet", "s.svg", "--figure", "6"}, "s.svg"},
    {{"render", "--catalogue", "f.txt", "--animate", "a.gif", "--figure", "6"}, "a.gif"},
    {{"--headless", "--catalogue", "f.txt", "--screenshot", "g.png"}, "g.png", false, true},
    {{"--headless", "--catalogue", "f.txt", "--keys", "6", "--screenshot", "g.png"}, "g.png", false, true},
};

// Short of a hang, and long enough for the slowest honest command here: the
// table of every figure with its lesson takes 3 s under the sanitizers on a
// quiet machine and passed 30 s on a loaded one.
constexpr int kSecondsAllowed = 120;

CommandResult RunWithin(const std::vector<std::string>& arguments, const std::filesystem::path& folder) {
  std::string quoted;
  for (const std::string& argument : arguments) quoted += " " + test_support::ShellQuoted(argument);
  return test_support::RunWithinSeconds(kSecondsAllowed, FRACTALES_BINARY, quoted, folder);
}

std::string Joined(const std::vector<std::string>& words) {
  std::string joined;
  for (const std::string& word : words) joined += (joined.empty() ? "" : " ") + word;
  return joined;
}

// One figure a case, so that the suite runs them side by side.
class EveryCommandOnAnUndrawableFigure : public ::testing::TestWithParam<MutatedFigure> {};

TEST_P(EveryCommandOnAnUndrawableFigure, EndsCleanly) {
  const ScratchFolder scratch("catalogue-faults");
  const std::string builtIn = test_support::RunWithArguments({"catalogue"}, scratch).out;
  ASSERT_THAT(builtIn, HasSubstr("\n76:"));
  {
    const MutatedFigure& figure = GetParam();
    WriteFile(scratch / "f.txt", MutatedCatalogue(builtIn, figure));
    for (const Command& command : kCommands) {
      const std::string what = std::string(figure.name) + ": " + Joined(command.arguments);
      const CommandResult run = RunWithin(command.arguments, scratch);
      EXPECT_TRUE(run.status == 0 || run.status == 1 || run.status == 2) << what << ": status " << run.status;
      if (run.status != 0) {
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << what << ": " << run.err.substr(0, 400);
        EXPECT_TRUE(run.err.starts_with("fractales: ")) << what << ": " << run.err.substr(0, 400);
      }
      if (command.json && run.status == 0) {
        EXPECT_TRUE(nlohmann::json::accept(run.out)) << what;
      }
      std::vector<std::string> left = {"f.txt"};
      const bool written = run.status == 0 || (command.screenshot && run.err.find("--catalogue") == std::string::npos &&
                                               std::filesystem::exists(scratch / command.writes));
      if (command.writes && written) left.push_back(command.writes);
      std::sort(left.begin(), left.end());
      EXPECT_EQ(test_support::NamesIn(scratch), left) << what;
      for (const std::string& name : test_support::NamesIn(scratch)) {
        if (name != "f.txt") std::filesystem::remove(scratch / name);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(CatalogueFaults, EveryCommandOnAnUndrawableFigure, ::testing::ValuesIn(kMutations),
                         [](const ::testing::TestParamInfo<MutatedFigure>& info) {
                           std::string name;
                           for (const char* c = info.param.name; *c != '\0'; ++c) {
                             name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           }
                           return name;
                         });

// A figure whose drawings would reach far beyond anything a picture can
// hold: every encoder refuses it with the same one line before it draws,
// the check names it without a number that is none, and the completion
// refuses the input rather than write what cannot be drawn.
TEST(CatalogueFaults, WhatReachesTooFarIsRefusedByEveryEncoderAndNeverCompleted) {
  const ScratchFolder scratch("catalogue-far");
  const std::string builtIn = test_support::RunWithArguments({"catalogue"}, scratch).out;
  // A 12-gon of sides 3.4e38: 12 x 3.4e38 = 4.08e39 from the start at order 1.
  const std::string far = MutatedCatalogue(
      builtIn, {"", "4,30,60,-120,11,-1,5,7", "", "", ("340" + std::string(36, '0') + ",1,1,1,1,1,1").c_str()});
  WriteFile(scratch / "f.txt", far);
  const std::string refusal =
      "fractales: figure 6, sideLengths[1] 3.4e+38: order 1 may reach 4.08e+39 pixels from the screen, farther than "
      "the 6.4e+08 a drawing may go\n";
  for (const Command& command : kCommands) {
    if (command.writes == nullptr || command.arguments[0] != "render") continue;
    const CommandResult run = RunWithin(command.arguments, scratch);
    EXPECT_EQ(run.status, 1) << Joined(command.arguments);
    EXPECT_EQ(run.err, refusal) << Joined(command.arguments);
    EXPECT_EQ(test_support::NamesIn(scratch), std::vector<std::string>{"f.txt"}) << Joined(command.arguments);
  }
  const CommandResult checked = RunWithin({"catalogue", "--check", "f.txt"}, scratch);
  EXPECT_EQ(checked.status, 0);
  EXPECT_THAT(checked.out, HasSubstr("figure 6, sideLengths[1] 3.4e+38: order 1 may reach"));
  for (const char* none : {"inf", "nan"}) EXPECT_THAT(checked.out, Not(HasSubstr(none)));
  // The table's JSON and the growth chart the page draws from it: no value that is none.
  const CommandResult json = RunWithin({"render", "--table", "--format", "json", "--catalogue", "f.txt"}, scratch);
  EXPECT_TRUE(nlohmann::json::accept(json.out));
  const Checked<LoadedCatalogue> load = LoadCatalogueFile(CatalogueFile("f.txt", far));
  ASSERT_TRUE(load) << load.message();
  for (const Language language : {Language::kSpanish, Language::kEnglish}) {
    const FigureNumbers numbers = NumbersOfFigure(load->catalogue, 6);
    const int last = numbers.orders.empty() ? 0 : numbers.orders.back().order;
    const std::string chart = GrowthChartSvg(GrowthChartOf(numbers, language, 1, last), 300, 120, "c");
    for (const char* none : {"nan", "inf"}) EXPECT_THAT(chart, Not(HasSubstr(none)));
  }

  // --complete: the bump at 177 degrees grows by 1 / (2 + 2 cos 177) = 365 an
  // order, past any drawing by order 3; a side of 10^38 past any single by order 2.
  const std::string tenToThe38 = "1" + std::string(38, '0');
  const MutatedFigure unfinishable[] = {
      {"a bump of 177 degrees", "4,120,177,-354,2,-1,5,7", "", "", ""},
      {"a side of 10^38", "4,120,177,-354,2,-1,5,1", "", "", tenToThe38.c_str()},
  };
  for (const MutatedFigure& figure : unfinishable) {
    WriteFile(scratch / "f.txt", MutatedCatalogue(builtIn, figure));
    const CommandResult completed = RunWithin({"catalogue", "--complete", "f.txt"}, scratch);
    EXPECT_EQ(completed.status, 1) << figure.name;
    EXPECT_EQ(completed.out, "") << figure.name;
    EXPECT_EQ(completed.err.rfind("fractales: f.txt: cannot complete figure 6, sideLengths[", 0), 0u) << completed.err;
    EXPECT_EQ(std::count(completed.err.begin(), completed.err.end(), '\n'), 1) << completed.err;
  }
}

}  // namespace
}  // namespace fractales
