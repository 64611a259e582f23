// The fuzz targets' kept inputs, seeds and past failures alike, run through
// the same checks as under the fuzzer; and the work cap that keeps every
// headless fuzz run short.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "bounded_keys.h"
#include "fuzz_entries.h"
#include "program/screens/main_loop.h"
#include "test_support.h"

namespace fractales::fuzz {
namespace {

namespace fs = std::filesystem;

struct Target {
  const char* name;
  std::function<std::optional<std::string>(std::string_view)> check;
};

const Target kTargets[] = {
    {"catalogue", CheckCatalogueInput},
    {"catalogue_file", CheckCatalogueFileInput},
    {"key_script", CheckKeyScriptInput},
    {"headless", CheckHeadlessInput},
    {"figure_link", CheckFigureLinkInput},
    {"complete", CheckCompleteInput},
};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Every kept input of a target: its seeds, then the inputs that once failed.
std::vector<fs::path> KeptInputs(const std::string& target) {
  std::vector<fs::path> inputs;
  for (const char* kind : {"corpus", "regressions"}) {
    const fs::path dir = fs::path(FRACTALES_FUZZ_DIR) / kind / target;
    for (const auto& entry : fs::directory_iterator(dir)) {
      if (entry.is_regular_file() && entry.path().filename().string()[0] != '.') inputs.push_back(entry.path());
    }
  }
  return inputs;
}

// One target a case, so that the suite runs them side by side.
class EveryKeptInput : public ::testing::TestWithParam<Target> {};

TEST_P(EveryKeptInput, PassesItsTargetsChecks) {
  {
    const Target& target = GetParam();
    const std::vector<fs::path> inputs = KeptInputs(target.name);
    EXPECT_FALSE(inputs.empty()) << "no seeds for " << target.name;
    for (const fs::path& input : inputs) {
      const auto problem = target.check(ReadFile(input));
      EXPECT_FALSE(problem) << input << ": " << *problem;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(FuzzInputs, EveryKeptInput, ::testing::ValuesIn(kTargets),
                         [](const ::testing::TestParamInfo<Target>& info) { return std::string(info.param.name); });

TEST(FuzzInputs, BoundedKeysEndARunThatWouldDrawForLong) {
  // Figure 4's show, then its order 6 asked for again and again: without the
  // cap, about a hundred thousand segments a key.
  ScreenModel screen;
  ScriptedKeyboard scripted(ParseKeyScript("4ppppp" + std::string(200, '6')).value(), screen);
  constexpr std::uint64_t kCap = 250000;
  BoundedKeys keys(scripted, screen, kCap);
  std::ostringstream errors;
  Services services(screen, keys, errors);
  ProgramState state(services);
  EXPECT_THROW(RunProgram(state), WorkBudgetSpent);
  // The cap is checked at every poll, that is after every segment.
  EXPECT_EQ(screen.DrawLineCount(), kCap);
  EXPECT_FALSE(scripted.ScriptFinished());
}

TEST(FuzzInputs, HeadlessChecksPassAScriptThatNeverEnds) {
  EXPECT_FALSE(CheckHeadlessInput("4ppppp" + std::string(200, '6')));
  EXPECT_FALSE(CheckHeadlessInput("{after:"));  // does not parse: nothing runs
}

}  // namespace
}  // namespace fractales::fuzz
