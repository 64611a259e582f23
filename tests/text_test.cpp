// How messages show what a user gave them: file names above all, which may
// be long, binary or in any script.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "base/text.h"
#include "program/catalogue/catalogue_file.h"

namespace fractales {
namespace {

std::string Repeated(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

struct PathCase {
  std::string path;
  std::string shown;
};

// A case's parts joined: a text, or {"repeat": text, "times": n}.
std::string Joined(const nlohmann::json& parts) {
  std::string joined;
  for (const nlohmann::json& part : parts) {
    joined += part.is_string() ? part.get<std::string>()
                               : Repeated(part.at("repeat").get<std::string>(), part.at("times").get<int>());
  }
  return joined;
}

// The cases the page's test reads too (tests/data/file_names.json).
TEST(PrintablePath, ShowsAPathWhole_OrByItsEndFromASeparator) {
  std::ifstream file(std::string(FRACTALES_TEST_DATA) + "/file_names.json");
  ASSERT_TRUE(file) << "tests/data/file_names.json";
  const nlohmann::json fixture = nlohmann::json::parse(file);
  ASSERT_GE(fixture.at("cases").size(), 10u);
  for (const nlohmann::json& c : fixture.at("cases")) {
    const std::string path = Joined(c.at("path"));
    EXPECT_EQ(PrintablePath(path), Joined(c.at("shown"))) << Printable(path, 100);
  }
  // Bytes that are no UTF-8, which no JSON string holds.
  const PathCase bytes[] = {
      {"a\xff.png", "a\\xff.png"},
      {"/tmp/\xc3" + std::string(45, 'b') + ".txt", "..." + std::string(36, 'b') + ".txt"},
  };
  for (const PathCase& c : bytes) EXPECT_EQ(PrintablePath(c.path), c.shown) << Printable(c.path, 100);
}

TEST(PrintablePath, QuotedNamesAnEmptyPathAsEmpty) {
  EXPECT_EQ(QuotedPath(""), "an empty value");
  EXPECT_EQ(QuotedPath("a b.png"), "'a b.png'");
  EXPECT_EQ(QuotedPath("/home/teacher/" + std::string(3000, 'p') + "/lesson.txt"), "'.../lesson.txt'");
}

TEST(PrintablePath, TheCatalogueNamesItsFileTheSameWayInCodePage437) {
  const PathCase cases[] = {
      {"mine.txt", "mine.txt"},
      {"cat\xc3\xa9\x1b.txt", "cat??\\x1b.txt"},
      {"/home/teacher/" + std::string(3000, 'p') + "/lesson.txt", ".../lesson.txt"},
  };
  for (const PathCase& c : cases) EXPECT_EQ(CatalogueFile(c.path, "").Name(), c.shown) << Printable(c.path, 100);
}

}  // namespace
}  // namespace fractales
