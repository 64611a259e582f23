/*
 * Checks that SaveNumberedScreenshot writes the bytes it is given under the lowest free number,
 * and that it returns a reason when it cannot write. The fixture gives each test an empty folder
 * of its own and removes it afterwards, so numbering starts at 0001 on every run. The bytes are
 * short words rather than PNG data, which lets Contents compare what landed in a file.
 */
#include "system/numbered_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "run_command.h"

namespace fractales {
namespace {

namespace fs = std::filesystem;

class NumberedScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("fractales-shots-" + test_support::ProcessTag() + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Files left by a run that stopped before TearDown would take numbers and shift the names
    // expected below.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  static std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::string SaveAndName(const std::vector<std::uint8_t>& bytes) {
    const Checked<fs::path> path = SaveNumberedScreenshot(folder_, bytes);
    // ASSERT_TRUE cannot be used in a function that returns a value; the empty name returned on
    // failure then fails the caller's comparison too.
    EXPECT_TRUE(path) << path.message();
    return path ? path->filename().string() : "";
  }

  fs::path folder_;
};

TEST_F(NumberedScreenshot, TakesTheFirstFreeNumberAndNeverOverwrites) {
  EXPECT_EQ(SaveAndName({'o', 'n', 'e'}), "fractales-0001.png");
  EXPECT_EQ(SaveAndName({'t', 'w', 'o'}), "fractales-0002.png");
  std::ofstream(folder_ / "fractales-0003.png") << "a file of someone else's";
  EXPECT_EQ(SaveAndName({'f', 'o', 'u', 'r'}), "fractales-0004.png");
  EXPECT_EQ(Contents(folder_ / "fractales-0001.png"), "one");
  EXPECT_EQ(Contents(folder_ / "fractales-0002.png"), "two");
  EXPECT_EQ(Contents(folder_ / "fractales-0003.png"), "a file of someone else's");
  EXPECT_EQ(Contents(folder_ / "fractales-0004.png"), "four");
  // A gap is filled before counting on: 3 and 4 exist, yet 2 comes back.
  fs::remove(folder_ / "fractales-0002.png");
  EXPECT_EQ(SaveAndName({'b', 'a', 'c', 'k'}), "fractales-0002.png");
}

TEST_F(NumberedScreenshot, AFolderThatCannotBeWrittenGivesAReason) {
  const Checked<fs::path> refused = SaveNumberedScreenshot(folder_ / "missing", std::vector<std::uint8_t>{'x'});
  ASSERT_FALSE(refused);
  // The test's folder is long: the message names the file by its path's end.
  EXPECT_EQ(refused.message().rfind("cannot create '", 0), 0u) << refused.message();
  // In the system's own separators: Windows names it ...\missing\fractales-0001.png.
  const std::string end = fs::path("/missing/fractales-0001.png").make_preferred().string();
  EXPECT_TRUE(refused.message().ends_with(end + "': No such file or directory")) << refused.message();
}

}  // namespace
}  // namespace fractales
