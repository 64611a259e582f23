#include "export/numbered_screenshot.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

namespace fractales {
namespace {

namespace fs = std::filesystem;

class NumberedScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("fractales-shots-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  static std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::string SaveAndName(const std::vector<std::uint8_t>& bytes) {
    std::string error;
    const auto path = SaveNumberedScreenshot(folder_, bytes, error);
    EXPECT_TRUE(path) << error;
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
  fs::remove(folder_ / "fractales-0002.png");
  EXPECT_EQ(SaveAndName({'b', 'a', 'c', 'k'}), "fractales-0002.png");
}

TEST_F(NumberedScreenshot, AFolderThatCannotBeWrittenGivesAReason) {
  std::string error;
  EXPECT_FALSE(SaveNumberedScreenshot(folder_ / "missing", {'x'}, error));
  EXPECT_NE(error.find("missing/fractales-0001.png"), std::string::npos) << error;
  EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
}

}  // namespace
}  // namespace fractales
