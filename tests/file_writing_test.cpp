// Files written whole, on each system through its own calls: a new file, a
// file written over, a name in any script, a folder that is not there, and a
// name that is taken. Nothing but the file itself is ever left in the folder.
#include "system/file_writing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "system/paths.h"

namespace fractales {
namespace {

namespace fs = std::filesystem;

class FileWriting : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("fractales-writing-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // The names in the folder, as UTF-8 text.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(TextOfPath(entry.path().filename()));
    std::sort(names.begin(), names.end());
    return names;
  }
  static std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::string Named(const std::string& name) const { return TextOfPath(folder_) + "/" + name; }

  fs::path folder_;
};

TEST_F(FileWriting, NewAndReplacedFilesHoldExactlyTheirBytes) {
  // Line ends and a NUL stay as they are: no system turns "\n" into "\r\n".
  const std::string first("one\nline\r\nand\0more", 18);
  ASSERT_TRUE(WriteFileAtomically(Named("a.txt"), first));
  EXPECT_EQ(Contents(folder_ / "a.txt"), first);
  ASSERT_TRUE(WriteFileAtomically(Named("a.txt"), std::string_view("shorter")));
  EXPECT_EQ(Contents(folder_ / "a.txt"), "shorter");
  EXPECT_EQ(Names(), std::vector<std::string>{"a.txt"});
}

TEST_F(FileWriting, NamesInAnyScriptAreKeptAsGiven) {
  const std::string name = "\xc3\xb1" "and\xc3\xba-\xe2\x82\xac-\xce\xbb.svg";  // ñandú-€-λ.svg
  ASSERT_TRUE(WriteFileAtomically(Named(name), std::string_view("<svg/>")));
  EXPECT_EQ(Names(), std::vector<std::string>{name});
  EXPECT_EQ(Contents(folder_ / PathOfText(name)), "<svg/>");
}

TEST_F(FileWriting, AMissingFolderIsRefusedWithItsReason) {
  const std::string path = Named("missing/a.png");
  const Checked<void> refused = WriteFileAtomically(path, std::string_view("x"));
  ASSERT_FALSE(refused);
  // The folder of the test is long: the message names the path by its end.
  EXPECT_EQ(refused.message().rfind("cannot write '", 0), 0u) << refused.message();
  EXPECT_TRUE(refused.message().ends_with("/missing/a.png': No such file or directory")) << refused.message();
  EXPECT_TRUE(Names().empty());
}

TEST_F(FileWriting, ANewFileNeverTakesATakenName) {
  const std::vector<std::uint8_t> mine{'m', 'i', 'n', 'e'};
  const std::vector<std::uint8_t> theirs{'t', 'h', 'e', 'i', 'r', 's'};
  EXPECT_EQ(*WriteNewFile(folder_ / "shot.png", theirs), NewFile::kWritten);
  EXPECT_EQ(*WriteNewFile(folder_ / "shot.png", mine), NewFile::kNameTaken);
  EXPECT_EQ(Contents(folder_ / "shot.png"), "theirs");
  EXPECT_EQ(Names(), std::vector<std::string>{"shot.png"});
}

}  // namespace
}  // namespace fractales
