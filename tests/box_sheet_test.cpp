// The box-counting worksheet: its counts against a count of the boxes made
// here box by box, and the sheet read back as a reader sees it (its sizes,
// table headings and counts on the key, none on the blank sheet) on at most
// two pages of either paper.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "lesson/measurement/box_worksheet.h"
#include "lesson/measurement/figure_dimension.h"
#include "lesson/tracing/loaded_catalogue.h"
#include "language_files.h"
#include "render_test_support.h"

namespace fractales {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using Cell = std::pair<std::int64_t, std::int64_t>;

// A coordinate in boxes from the grid's corner, to a millionth of a box
// (2^-20): a corner of the walk that lies on a grid line in the real numbers
// lies on it here too.
double InBoxes(double value, double origin, double size) {
  constexpr double kUnits = 1 << 20;
  return std::round((value - origin) / size * kUnits) / kUnits;
}

// Whether the segment a-b (in boxes) has a point in the half-open box
// [c, c + 1) x [r, r + 1): the segment clipped to the closed box, then
// refused where all that is left lies on its right or bottom edge.
bool Passes(double ax, double ay, double bx, double by, std::int64_t c, std::int64_t r) {
  const double dx = bx - ax, dy = by - ay;
  double t0 = 0, t1 = 1;
  const double left = static_cast<double>(c), top = static_cast<double>(r);
  const double p[] = {-dx, dx, -dy, dy};
  const double q[] = {ax - left, left + 1 - ax, ay - top, top + 1 - ay};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
    } else if (p[i] < 0) {
      t0 = std::max(t0, q[i] / p[i]);
    } else {
      t1 = std::min(t1, q[i] / p[i]);
    }
  }
  if (t0 > t1) return false;
  constexpr double kSame = 1e-9;
  const double x0 = ax + t0 * dx, x1 = ax + t1 * dx, y0 = ay + t0 * dy, y1 = ay + t1 * dy;
  const bool onRight = std::abs(x0 - (left + 1)) < kSame && std::abs(x1 - (left + 1)) < kSame;
  const bool onBottom = std::abs(y0 - (top + 1)) < kSame && std::abs(y1 - (top + 1)) < kSame;
  return !onRight && !onBottom;
}

// Every box of the grid of side `size` with its corner at `origin` that a
// segment of the walk has a point in, tried box by box around each segment.
std::set<Cell> BoxesByHand(const std::vector<WalkPoint>& walk, double size, WalkPoint origin) {
  std::set<Cell> boxes;
  for (std::size_t i = 1; i < walk.size(); ++i) {
    const double ax = InBoxes(walk[i - 1].x, origin.x, size), ay = InBoxes(walk[i - 1].y, origin.y, size);
    const double bx = InBoxes(walk[i].x, origin.x, size), by = InBoxes(walk[i].y, origin.y, size);
    const auto from = [](double a, double b) { return static_cast<std::int64_t>(std::floor(std::min(a, b))) - 1; };
    const auto to = [](double a, double b) { return static_cast<std::int64_t>(std::floor(std::max(a, b))) + 1; };
    for (std::int64_t c = from(ax, bx); c <= to(ax, bx); ++c) {
      for (std::int64_t r = from(ay, by); r <= to(ay, by); ++r) {
        if (Passes(ax, ay, bx, by, c, r)) boxes.insert({c, r});
      }
    }
  }
  return boxes;
}

// The least count over the grid laid at each quarter of a box across and down.
std::int64_t LeastByHand(const std::vector<WalkPoint>& walk, double size) {
  const WalkBounds bounds = BoundsOf(walk);
  std::int64_t least = std::numeric_limits<std::int64_t>::max();
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      const WalkPoint origin{bounds.left + size * i / 4, bounds.top + size * j / 4};
      least = std::min(least, static_cast<std::int64_t>(BoxesByHand(walk, size, origin).size()));
    }
  }
  return least;
}

TEST(BoxWorksheet, EachPrintedGridHoldsTheLeastCountOfItsSize) {
  const FigureCatalogue catalogue = BuiltInCatalogue().catalogue;
  struct Case {
    int figure, order;
    double ratio;  // the sizes' step: the span, or 2 where the span gives fewer than three sizes
    std::vector<int> powers;  // the sizes: order 1's side / ratio^power, no smaller than the segment
  };
  const Case cases[] = {{2, 4, 3, {1, 2, 3}}, {2, 5, 3, {2, 3, 4}}, {1, 3, 2, {3, 4, 5}}, {3, 4, 3, {1, 2, 3}},
                        {4, 3, 2, {1, 2, 3}}, {5, 3, 2, {2, 3, 4}}, {6, 5, 3, {2, 3, 4}}, {2, 2, 3, {1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE("figure " + std::to_string(c.figure) + ", order " + std::to_string(c.order));
    BoxSheetRequest request;
    request.figure = c.figure;
    request.order = c.order;
    request.language = Language::kEnglish;
    const std::optional<BoxWorksheet> sheet = BoxWorksheetOf(catalogue, request);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->ratio, c.ratio);
    const double side = std::abs(static_cast<double>(catalogue.figures[static_cast<std::size_t>(c.figure)].sideLengths[1]));
    ASSERT_EQ(sheet->grids.size(), c.powers.size());
    for (std::size_t i = 0; i < sheet->grids.size(); ++i) {
      const BoxSheetGrid& grid = sheet->grids[i];
      EXPECT_NEAR(grid.size, side / std::pow(c.ratio, c.powers[i]), 1e-9 * side);
      // What is printed is what the key counts...
      const std::set<Cell> printed(grid.cells.begin(), grid.cells.end());
      EXPECT_EQ(printed, BoxesByHand(sheet->walk, grid.size, grid.origin)) << "size " << grid.size;
      EXPECT_EQ(grid.count, static_cast<std::int64_t>(printed.size()));
      // ... and it is the least of the sixteen placings.
      EXPECT_EQ(grid.count, LeastByHand(sheet->walk, grid.size)) << "size " << grid.size;
      // The grid printed has a box on each of its edges, and all its boxes inside it.
      for (const Cell& cell : printed) {
        EXPECT_GE(cell.first, 0);
        EXPECT_LT(cell.first, grid.columns);
        EXPECT_GE(cell.second, 0);
        EXPECT_LT(cell.second, grid.rows);
      }
    }
  }
}

// The log-log grid is the lesson's, as the language writes it: a point per
// grid at (power · log 3, log N) for the snowflake, the axes from 0 to the
// first half at or past 1.1 times the largest value, a label every half
// with a decimal comma in Spanish; the notes after their label on the key.
TEST(BoxWorksheet, TheLogLogGridIsLaidOutInTheLesson) {
  const FigureCatalogue catalogue = BuiltInCatalogue().catalogue;
  BoxSheetRequest request;
  request.figure = 2;
  request.order = 4;
  request.language = Language::kSpanish;
  const std::optional<BoxWorksheet> sheet = BoxWorksheetOf(catalogue, request);
  ASSERT_TRUE(sheet);
  ASSERT_EQ(sheet->grids.size(), 3u);
  ASSERT_EQ(sheet->pointX.size(), 3u);
  double largestX = 0, largestY = 0;
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(sheet->pointX[i], static_cast<double>(i + 1) * std::log10(3.0), 1e-12);
    EXPECT_NEAR(sheet->pointY[i], std::log10(static_cast<double>(sheet->grids[i].count)), 1e-12);
    largestX = std::max(largestX, sheet->pointX[i]);
    largestY = std::max(largestY, sheet->pointY[i]);
  }
  // 3 log 3 = 1.431, times 1.1 = 1.574: the axis ends at 2.0, labelled 0,0 0,5 1,0 1,5 2,0.
  EXPECT_DOUBLE_EQ(sheet->axisEndX, std::ceil(largestX * 1.1 * 2) / 2);
  EXPECT_DOUBLE_EQ(sheet->axisEndY, std::ceil(largestY * 1.1 * 2) / 2);
  std::vector<std::string> labels;
  for (const BoxWorksheet::AxisLabel& label : sheet->labelsX) labels.push_back(label.text);
  EXPECT_EQ(labels, (std::vector<std::string>{"0,0", "0,5", "1,0", "1,5", "2,0"}));
  EXPECT_DOUBLE_EQ(sheet->labelsX.back().value, 2.0);
  ASSERT_EQ(sheet->labelsY.size(), static_cast<std::size_t>(std::lround(sheet->axisEndY * 2)) + 1);
  request.figure = 4;
  request.language = Language::kEnglish;
  const std::optional<BoxWorksheet> overlapping = BoxWorksheetOf(catalogue, request);
  ASSERT_TRUE(overlapping);
  ASSERT_EQ(overlapping->noteLines.size(), overlapping->notes.size());
  ASSERT_FALSE(overlapping->notes.empty());
  EXPECT_EQ(overlapping->noteLines[0], "Note: " + overlapping->notes[0]);
  request.answerKey = false;
  EXPECT_TRUE(BoxWorksheetOf(catalogue, request)->noteLines.empty());
}

TEST(BoxWorksheet, SizesAreTheFinestThreeLargeEnoughToCount) {
  struct Case {
    double ratio, segment, smallest;
    std::vector<int> powers;
  };
  // Order 1's side 1: the snowflake's order 6 (segment 1/243) boxes 1/3 to
  // 1/243, the finest three counted on paper at most 1/27.
  const Case cases[] = {{3, 1.0 / 243, 0, {3, 4, 5}},
                        {3, 1.0 / 243, 0.03, {1, 2, 3}},
                        {3, 1.0 / 243, 0.5, {}},
                        {3, 1.0 / 9, 0, {1, 2}},
                        {6, 1.0 / 1296, 0.02, {1, 2}},
                        {2, 1.0 / 1296, 0.02, {3, 4, 5}},
                        {3, 1, 0, {}}};
  for (const Case& c : cases) {
    EXPECT_EQ(BoxSheetPowers(1, c.ratio, c.segment, c.smallest, 3), c.powers)
        << "ratio " << c.ratio << ", segment " << c.segment << ", smallest " << c.smallest;
  }
}

// What a command prints on its standard output, through a file of the scratch folder.
std::string OutputOf(const std::string& command, const test_support::ScratchFolder& scratch) {
  const std::filesystem::path out = scratch / "output.txt";
  EXPECT_EQ(std::system((command + " > " + test_support::ShellQuoted(out.string())).c_str()), 0) << command;
  return test_support::ReadWholeFile(out);
}

std::filesystem::path WrittenBoxSheet(const test_support::ScratchFolder& scratch, const std::vector<std::string>& args,
                                      const std::string& name) {
  std::vector<std::string> all{"render", "--sheet", (scratch / name).string(), "--boxes"};
  all.insert(all.end(), args.begin(), args.end());
  const test_support::CommandResult run = test_support::RunWithArguments(all, scratch);
  EXPECT_EQ(run.status, 0) << run.err;
  return scratch / name;
}

TEST(BoxSheet, TheKeyCountsWhatTheBlankLeavesToTheClass) {
  if (!test_support::LinuxToolsRun()) GTEST_SKIP() << "poppler reads the sheets on Linux";
  const test_support::ScratchFolder scratch("box-sheet-text");
  const std::vector<WalkPoint> walk = IdealWalkOf(BuiltInCatalogue().catalogue, 2, 6);
  const double side = std::abs(static_cast<double>(BuiltInCatalogue().catalogue.figures[2].sideLengths[1]));
  struct Case {
    std::string language, size, boxes, heading;
  };
  const Case cases[] = {{"en", "Box side s = 1/", "boxes", "Boxes N"}, {"es", "Lado de la caja s = 1/", "cajas", "Cajas N"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    const std::string key = OutputOf(
        "pdftotext " + test_support::ShellQuoted(WrittenBoxSheet(scratch, {"--figure", "2", "--lang", c.language}, "k.pdf").string()) +
            " -",
        scratch);
    const std::string blank = OutputOf(
        "pdftotext " +
            test_support::ShellQuoted(
                WrittenBoxSheet(scratch, {"--figure", "2", "--lang", c.language, "--blank"}, "b.pdf").string()) +
            " -",
        scratch);
    for (const std::string& text : {key, blank}) {
      for (const char* heading : {"log(1/s)", "log N"}) EXPECT_THAT(text, HasSubstr(heading));
      EXPECT_THAT(text, HasSubstr(c.heading));
    }
    // The snowflake's order 6 under boxes of 1/3, 1/9 and 1/27 of order 1's side.
    for (int power = 1; power <= 3; ++power) {
      const std::string denominator = std::to_string(static_cast<int>(std::lround(std::pow(3, power))));
      for (const std::string& text : {key, blank}) EXPECT_THAT(text, HasSubstr(c.size + denominator + " "));
      const std::int64_t count = LeastByHand(walk, side / std::pow(3, power));
      EXPECT_THAT(key, HasSubstr(std::to_string(count) + " " + c.boxes)) << "at 1/" << denominator;
      EXPECT_THAT(blank, Not(HasSubstr(std::to_string(count) + " " + c.boxes)));
    }
    // No count at all on the blank sheet, nor its slope.
    EXPECT_FALSE(std::regex_search(blank, std::regex("[0-9]+ " + c.boxes))) << blank;
    EXPECT_THAT(blank, HasSubstr("log N / log S = ________"));
    EXPECT_THAT(key, Not(HasSubstr("log N / log S = ________")));
    EXPECT_THAT(key, HasSubstr("log 4 / log 3"));
  }
}

TEST(BoxSheet, EveryFigureFitsTwoPagesOfEitherPaperWithThreeGrids) {
  if (!test_support::LinuxToolsRun()) GTEST_SKIP() << "poppler reads the sheets on Linux";
  const test_support::ScratchFolder scratch("box-sheet-pages");
  for (int figure = 1; figure <= 6; ++figure) {
    for (const char* paper : {"a4", "letter"}) {
      SCOPED_TRACE("figure " + std::to_string(figure) + " on " + paper);
      const std::string sheet =
          test_support::ShellQuoted(WrittenBoxSheet(scratch, {"--figure", std::to_string(figure), "--paper", paper,
                                                              "--lang", "en"}, "s.pdf").string());
      const std::string info = OutputOf("pdfinfo " + sheet, scratch);
      EXPECT_TRUE(std::regex_search(info, std::regex("Pages: +[12]\n"))) << info;
      const std::string firstPage = OutputOf("pdftotext -l 1 " + sheet + " -", scratch);
      std::ptrdiff_t grids = 0;
      for (std::size_t at = 0; (at = firstPage.find("Box side s = ", at)) != std::string::npos; ++at) ++grids;
      EXPECT_EQ(grids, 3) << firstPage;
    }
  }
}

// Figure 4's key, with its overlap note, the longest words, in every
// language on the shorter paper: still two pages.
TEST(BoxSheet, EveryLanguageFitsTwoPages) {
  if (!test_support::LinuxToolsRun()) GTEST_SKIP() << "poppler reads the sheets on Linux";
  const test_support::ScratchFolder scratch("box-sheet-languages");
  for (const std::string& code : test_support::LanguageFileCodes()) {
    SCOPED_TRACE(code);
    const std::string sheet = test_support::ShellQuoted(
        WrittenBoxSheet(scratch, {"--figure", "4", "--paper", "letter", "--lang", code}, "s.pdf").string());
    const std::string info = OutputOf("pdfinfo " + sheet, scratch);
    EXPECT_TRUE(std::regex_search(info, std::regex("Pages: +2\n"))) << info;
    // The slope and the note end the second page: nothing ran off it.
    const std::string second = OutputOf("pdftotext -f 2 -l 2 " + sheet + " -", scratch);
    EXPECT_THAT(second, HasSubstr("log 7 / log 3 = 1")) << second;
  }
}

// An SVG has no pages: its two are one under the other, the height of two
// sheets of the paper (A4 297 mm, Letter 11 inches, in points).
TEST(BoxSheet, AnSvgHoldsBothPagesOneUnderTheOther) {
  const test_support::ScratchFolder scratch("box-sheet-svg");
  struct Case {
    const char* paper;
    double width, height;
  };
  const Case cases[] = {{"a4", 210 * 72 / 25.4, 297 * 72 / 25.4}, {"letter", 8.5 * 72, 11 * 72}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.paper);
    const std::string svg = test_support::ReadWholeFile(
        WrittenBoxSheet(scratch, {"--figure", "5", "--paper", c.paper, "--lang", "fr", "--blank"}, "s.svg"));
    std::smatch size;
    ASSERT_TRUE(std::regex_search(svg, size, std::regex("<svg[^>]* width=\"([0-9.]+)pt\" height=\"([0-9.]+)pt\"")));
    EXPECT_NEAR(std::stod(size[1]), c.width, 0.01);
    EXPECT_NEAR(std::stod(size[2]), 2 * c.height, 0.01);
  }
}

}  // namespace
}  // namespace fractales
