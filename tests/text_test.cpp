// How messages show what a user gave them: file names above all, which may
// be long, binary or in any script.

#include <gtest/gtest.h>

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

TEST(PrintablePath, ShowsAPathWhole_OrByItsEndFromASeparator) {
  const PathCase cases[] = {
      {"out.png", "out.png"},
      {"", ""},
      {"\xc3\xb1" "and\xc3\xba-\xe2\x82\xac-\xce\xbb.svg", "\xc3\xb1" "and\xc3\xba-\xe2\x82\xac-\xce\xbb.svg"},
      {"a\x1b[31m.png", "a\\x1b[31m.png"},
      {"a\xff.png", "a\\xff.png"},
      // 40 characters are shown whole; one more, and the path is cut at a folder.
      {"/srv/class/" + std::string(25, 'a') + ".png", "/srv/class/" + std::string(25, 'a') + ".png"},
      {"/srv/class/" + std::string(26, 'a') + ".png", ".../class/" + std::string(26, 'a') + ".png"},
      {"/home/teacher/" + std::string(3000, 'p') + "/lesson.txt", ".../lesson.txt"},
      {"/home/" + std::string(50, 'd') + "/notes/lesson.txt", ".../notes/lesson.txt"},
      {"/a/b/c/d/e/f/g/h/i/j/k/l/m/n/o/p/q/r/s/t/u/v/w/x/y/z/f.png", ".../j/k/l/m/n/o/p/q/r/s/t/u/v/w/x/y/z/f.png"},
      {"C:\\Users\\teacher\\" + std::string(30, 'D') + "\\Figuras\\copo.txt", "...\\Figuras\\copo.txt"},
      // A file's own name longer than the whole: its end, with no separator to start from.
      {"/tmp/" + std::string(50, 'n') + ".txt", "..." + std::string(36, 'n') + ".txt"},
      {"/" + std::string(60, 'd') + "/", "..." + std::string(39, 'd') + "/"},
      // An escape or a letter is never cut in two.
      {"/tmp/" + Repeated("\x01", 20) + ".png", "..." + Repeated("\\x01", 9) + ".png"},
      {"/tmp/" + Repeated("\x01", 20) + "a.png", "..." + Repeated("\\x01", 8) + "a.png"},
      {"/tmp/" + Repeated("\xce\xbb", 30) + ".svg", "..." + Repeated("\xce\xbb", 18) + ".svg"},
  };
  for (const PathCase& c : cases) EXPECT_EQ(PrintablePath(c.path), c.shown) << Printable(c.path, 100);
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
