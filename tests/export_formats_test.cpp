// The render command's table of formats: each row's option and ending write
// that kind of file through that row's encoder; and the one check of every
// coordinate an encoder writes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <set>
#include <string>

#include "cli/render_request.h"
#include "export/encoding.h"
#include "render_test_support.h"

namespace fractales {
namespace {

using ::testing::HasSubstr;

// Trimming to `gcount` keeps a short file's bytes free of padding, and a file that cannot be
// opened gives an empty string. Either way the comparison with a signature fails instead of
// matching zeros.
std::string FirstBytes(const std::filesystem::path& path, std::size_t count) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes(count, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(count));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

std::string Upper(std::string text) {
  // Only a to z change, whatever the locale; other bytes pass through.
  for (char& c : text) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return text;
}

TEST(ExportFormats, EachRowWritesItsOwnKindOfFile) {
  // How each kind of file begins, by its option and ending, as the formats define them.
  const std::map<std::pair<std::string, std::string>, std::string> signatures = {
      {{"--out", "png"}, "\x89PNG\r\n\x1a\n"},
      {{"--out", "svg"}, "<?xml"},
      {{"--sheet", "pdf"}, "%PDF-"},
      {{"--sheet", "svg"}, "<?xml"},
      {{"--sheet --boxes", "pdf"}, "%PDF-"},
      {{"--sheet --boxes", "svg"}, "<?xml"},
      {{"--animate", "gif"}, "GIF89a"},
  };
  test_support::ScratchFolder folder("export-formats");
  std::set<std::pair<std::string, std::string>> rows;
  for (const ExportFormat& format : ExportFormats()) {
    const std::pair<std::string, std::string> row{std::string(format.option), std::string(format.extension)};
    EXPECT_TRUE(rows.insert(row).second) << "a second row for " << row.first << " ." << row.second;
    // An unknown row must end the test here, since `signatures.at(row)` further down would throw
    // for it.
    ASSERT_TRUE(signatures.contains(row)) << "a format this test does not know: " << row.first << " ." << row.second;
    // The option naming the file, then the file, then the switches that go with it ("--sheet --boxes").
    const std::size_t blank = row.first.find(' ');
    // With no blank, `blank` is npos: the whole text is the option and the loop below does not
    // run.
    const std::string option = row.first.substr(0, blank);
    std::vector<std::string> switches;
    // For "--sheet --boxes" the blank is at 7 and no other follows, so "--boxes" is taken and
    // `from` becomes npos, which ends the loop.
    for (std::size_t from = blank; from != std::string::npos;) {
      const std::size_t next = row.first.find(' ', from + 1);
      switches.push_back(row.first.substr(from + 1, next == std::string::npos ? std::string::npos : next - from - 1));
      from = next;
    }
    // The file name must come directly after its option, so the switches go at the end.
    const auto argumentsFor = [&](const std::string& orders, const std::string& name) {
      std::vector<std::string> arguments = {"render", "--figure", "2", "--orders", orders, option, name};
      arguments.insert(arguments.end(), switches.begin(), switches.end());
      return arguments;
    };
    // The ending in any case.
    for (const std::string& name : {"f." + row.second, "F." + Upper(row.second)}) {
      std::vector<std::string> arguments = argumentsFor("1-2", name);
      if (format.takesZoom) arguments.insert(arguments.end(), {"--zoom", "2"});
      const auto run = test_support::RunWithArguments(arguments, folder);
      ASSERT_EQ(run.status, 0) << row.first << " " << name << ": " << run.err;
      const std::string& signature = signatures.at(row);
      EXPECT_EQ(FirstBytes(folder / name, signature.size()), signature) << row.first << " " << name;
      // Rows can share an ending, as the two pdf rows do, and some file systems ignore case. A
      // file left here could pass for the output of a later run.
      std::filesystem::remove(folder / name);
    }
    // --zoom where the row does not take it is refused, and nothing is written.
    if (!format.takesZoom) {
      std::vector<std::string> arguments = argumentsFor("1", "z." + row.second);
      arguments.insert(arguments.end(), {"--zoom", "2"});
      const auto run = test_support::RunWithArguments(arguments, folder);
      EXPECT_EQ(run.status, 2) << row.first;
      EXPECT_THAT(run.err, HasSubstr("does not take --zoom")) << run.err;
      EXPECT_FALSE(std::filesystem::exists(folder / ("z." + row.second)));
    }
  }
  // Each row in the set was found among the signatures, so equal sizes mean that the two hold the
  // same rows.
  EXPECT_EQ(rows.size(), signatures.size()) << "a format of this test that the table lacks";
}

TEST(ExportFormats, EveryWrittenCoordinateIsFiniteAndWithinAPicture) {
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  const float kNan = std::nanf("");
  struct Case {
    float x, y;
    bool writable;
  };
  // The largest accepted value is 6.4e8 and the smallest refused one 7e8, so the limit is pinned
  // between them. Each refused case spoils one coordinate only, so x and y must both be checked.
  // NaN needs its own cases because every ordered comparison with it is false.
  const Case cases[] = {
      {0, 0, true},           {639.5f, 479.25f, true},  {-640.0f * 1e6f, 640.0f * 1e6f, true},
      {-7e8f, 3, false},      {3, 7e8f, false},        {kInfinity, 0, false},
      {0, -kInfinity, false}, {kNan, 1, false},         {1, kNan, false},
  };
  for (const Case& c : cases) {
    const Checked<void> checked = CheckCoordinates("the SVG", c.x, c.y);
    EXPECT_EQ(checked.ok(), c.writable) << c.x << ", " << c.y;
    if (!c.writable) {
      // `rfind` with position 0 can match only at the start, so a result of 0 means that the
      // message begins with this text.
      EXPECT_EQ(checked.message().rfind("cannot encode the SVG: the figure reaches (", 0), 0u) << checked.message();
      EXPECT_EQ(checked.failure().status, kStatusFailed);
    }
  }
}

}  // namespace
}  // namespace fractales
