// fractales render run end to end: the figure table, standard output, the
// zoom, and one clear line and the right status for every kind of bad input,
// with no file left behind.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "lesson/tracing/loaded_catalogue.h"
#include "export/animation_gif.h"
#include "lesson/numbers/figure_numbers.h"
#include "lesson/numbers/numbers_table.h"
#include "export/png_codec.h"
#include "lesson/tracing/traced_figure.h"
#include "render_test_support.h"

namespace fractales {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

using test_support::RunWithArguments;

// Each test here runs the built binary through RunWithArguments inside its own ScratchFolder, then
// judges the run by its exit status, its two output streams and the files it leaves. Refused
// command lines are rows of the table below, which the first test walks one by one. For successful
// runs the expected result is either written out as literals or computed in the test process with
// the export and table functions, then compared with what the binary wrote. ASSERT guards the
// checks that later steps depend on, such as a status before parsing or an image size before
// indexing, and EXPECT lets the rest carry on.
struct BadRender {
  std::vector<std::string> args;  // after "render"; "OUT/" stands for the scratch folder
  // In this table 2 goes with a command line that is refused, and 1 with an acceptable one whose
  // output file cannot be written.
  int status;
  // Matched as a substring of standard error, so a row may hold just the telling part. Rows that
  // end in ", not" stop there because the path that would follow contains the scratch folder,
  // whose name changes with the process.
  std::string saying;
};

// Limits depend on the mode: --zoom goes up to 25 for a drawing but to 8 with --animate. The
// shortest --seconds depends on how many orders are shown: 4 for one order, but 6.5 for figure 2
// without --orders, which counts as 6 orders, so 2 is refused there. The value ".5" is read as a
// number and refused for its range, as 0.5, while "1e3" is refused for its form. The --image rows
// name a picture that does not exist and still expect status 2, so the options must be refused
// before the picture is opened.
const BadRender kBadRenders[] = {
    {{"--figure", "0", "--orders", "1", "--out", "OUT/a.png"}, 2, "--figure takes a figure from 1 to 6, not '0'"},
    {{"--figure", "7", "--orders", "1", "--out", "OUT/a.png"}, 2, "--figure takes a figure from 1 to 6, not '7'"},
    {{"--figure", "abc", "--orders", "1", "--out", "OUT/a.png"}, 2, "--figure"},
    {{"--figure", "1", "--orders", "6", "--out", "OUT/a.png"}, 2, "figure 1 has orders 1 to 5, not 6"},
    {{"--figure", "2", "--orders", "0", "--out", "OUT/a.svg"}, 2, "figure 2 has orders 1 to 7, not 0"},
    {{"--figure", "3", "--orders", "2-9", "--out", "OUT/a.png"}, 2, "figure 3 has orders 1 to 6, not 9"},
    {{"--figure", "4", "--orders", "-3", "--out", "OUT/a.png"}, 2, "figure 4 has orders 1 to 6, not -3"},
    {{"--figure", "2", "--orders", "4-2", "--out", "OUT/a.png"}, 2, "--orders 4-2 runs backwards"},
    {{"--figure", "2", "--orders", "x", "--out", "OUT/a.png"}, 2, "such as 3 or 1-5; not 'x'"},
    {{"--figure", "2", "--orders", "1-", "--out", "OUT/a.png"}, 2, "such as 3 or 1-5; not '1-'"},
    {{"--figure", "2", "--orders", "1-2-3", "--out", "OUT/a.png"}, 2, "such as 3 or 1-5; not '1-2-3'"},
    {{"--figure", "2", "--orders", "1", "--out", "OUT/picture"}, 2, "ending in .png or .svg"},
    {{"--figure", "2", "--orders", "1", "--out", "OUT/picture.jpg"}, 2, "ending in .png or .svg"},
    {{"--figure", "2", "--orders", "1", "--out", "OUT/a.svg/picture"}, 2, "ending in .png or .svg"},
    {{"--figure", "2", "--orders", "1", "--out", "OUT/a.png", "--format", "svg"}, 2, "--format svg does not match"},
    {{"--figure", "2", "--orders", "1", "--out", "-", "--format", "gif"}, 2, "--format takes png or svg, not 'gif'"},
    {{"--figure", "2", "--orders", "1", "--out", "OUT/a.png", "--zoom", "0"}, 2, "--zoom takes a whole factor from 1 to 25, not '0'"},
    {{"--figure", "2", "--orders", "1", "--out", "OUT/a.png", "--zoom", "-2"}, 2, "--zoom"},
    {{"--figure", "2", "--orders", "1", "--out", "OUT/a.png", "--zoom", "26"}, 2, "--zoom takes a whole factor from 1 to 25, not '26'"},
    {{"--figure", "2", "--orders", "1", "--out", "OUT/a.svg", "--zoom", "1000000"}, 2, "--zoom takes a whole factor from 1 to 25, not '1000000'"},
    {{"--orders", "1", "--out", "OUT/a.png"}, 2, "render needs --figure N"},
    {{"--figure", "2", "--out", "OUT/a.png"}, 2, "render needs --orders"},
    {{"--figure", "2", "--orders", "1"}, 2, "render needs --out"},
    {{"--list", "--figure", "2"}, 2, "--list takes no other option"},
    {{"--figure", "2", "--orders", "1", "--out", "OUT/no/such/folder/a.png"}, 1, "cannot write"},
    {{"--figure", "2", "--orders", "1", "--out", "OUT/folder.png"}, 1, "cannot write"},
    {{"--figure", "2", "--orders", "1", "--out", "OUT/a.png", "--paper", "a4"}, 2, "a drawing (--out) does not take --paper"},
    {{"--list", "--table"}, 2, "--list takes no other option"},
    {{"--table", "--orders", "1"}, 2, "render --table does not take --orders"},
    {{"--table", "--out", "OUT/t.txt"}, 2, "render --table does not take --out"},
    {{"--table", "--format", "xml"}, 2, "--format takes text, csv or json with --table, not 'xml'"},
    {{"--table", "--figure", "9"}, 2, "--figure takes a figure from 1 to 6, not '9'"},
    {{"--sheet", "OUT/s.png", "--figure", "2"}, 2, "--sheet needs a file name ending in .pdf or .svg, not"},
    {{"--sheet", "OUT/s.pdf"}, 2, "render --sheet needs --figure N"},
    {{"--sheet", "OUT/s.pdf", "--figure", "2", "--paper", "a3"}, 2, "--paper takes a4 or letter, not 'a3'"},
    {{"--sheet", "OUT/s.pdf", "--figure", "2", "--lang", "zxx"}, 2, ", not 'zxx'"},
    {{"--sheet", "OUT/s.pdf", "--figure", "1", "--orders", "6"}, 2, "figure 1 has orders 1 to 5, not 6"},
    {{"--sheet", "OUT/s.svg", "--figure", "2", "--orders", "3-1"}, 2, "--orders 3-1 runs backwards"},
    {{"--sheet", "OUT/s.pdf", "--figure", "2", "--zoom", "2"}, 2, "render --sheet does not take --zoom"},
    {{"--sheet", "OUT/s.pdf", "--figure", "2", "--animate", "OUT/a.gif"}, 2, "render --sheet does not take --animate"},
    {{"--animate", "OUT/a.png", "--figure", "2"}, 2, "--animate needs a file name ending in .gif, not"},
    {{"--animate", "OUT/a.gif"}, 2, "render --animate needs --figure N"},
    {{"--animate", "OUT/a.gif", "--figure", "2", "--seconds", "2"}, 2, "--seconds takes 6.5 to 600 for 6 orders, not 2"},
    {{"--animate", "OUT/a.gif", "--figure", "2", "--orders", "3", "--seconds", "1000000000"}, 2, "--seconds takes 4 to 600 for 1 order, not 1000000000"},
    {{"--animate", "OUT/a.gif", "--figure", "2", "--orders", "3", "--seconds", "600.5"}, 2, "--seconds takes 4 to 600 for 1 order, not 600.5"},
    {{"--animate", "OUT/a.gif", "--figure", "2", "--orders", "3", "--seconds", ".5"}, 2, "--seconds takes 4 to 600 for 1 order, not 0.5"},
    // Plain decimals only, each refused in the program's own words.
    {{"--animate", "OUT/a.gif", "--figure", "2", "--seconds", "abc"}, 2, "--seconds takes a number of seconds such as 12 or 7.5, not 'abc'"},
    {{"--animate", "OUT/a.gif", "--figure", "2", "--seconds", "nan"}, 2, "--seconds takes a number of seconds such as 12 or 7.5, not 'nan'"},
    {{"--animate", "OUT/a.gif", "--figure", "2", "--seconds", "inf"}, 2, "--seconds takes a number of seconds such as 12 or 7.5, not 'inf'"},
    {{"--animate", "OUT/a.gif", "--figure", "2", "--seconds", "0x10"}, 2, "--seconds takes a number of seconds such as 12 or 7.5, not '0x10'"},
    {{"--animate", "OUT/a.gif", "--figure", "2", "--seconds", "12 "}, 2, "--seconds takes a number of seconds such as 12 or 7.5, not '12 '"},
    {{"--animate", "OUT/a.gif", "--figure", "2", "--seconds", " 12"}, 2, "--seconds takes a number of seconds such as 12 or 7.5, not ' 12'"},
    {{"--animate", "OUT/a.gif", "--figure", "2", "--seconds", "1e3"}, 2, "--seconds takes a number of seconds such as 12 or 7.5, not '1e3'"},
    {{"--animate", "OUT/a.gif", "--figure", "2", "--seconds", "+20"}, 2, "--seconds takes a number of seconds such as 12 or 7.5, not '+20'"},
    {{"--animate", "OUT/a.gif", "--figure", "2", "--seconds", "-20"}, 2, "--seconds takes a number of seconds such as 12 or 7.5, not '-20'"},
    {{"--animate", "OUT/a.gif", "--figure", "2", "--seconds", "1.2.3"}, 2, "--seconds takes a number of seconds such as 12 or 7.5, not '1.2.3'"},
    {{"--animate", "OUT/a.gif", "--figure", "2", "--seconds", "."}, 2, "--seconds takes a number of seconds such as 12 or 7.5, not '.'"},
    {{"--animate", "OUT/a.gif", "--figure", "2", "--seconds", "12,5"}, 2, "--seconds takes a number of seconds such as 12 or 7.5, not '12,5'"},
    {{"--animate", "OUT/a.gif", "--figure", "2", "--seconds", ""}, 2, "--seconds takes a number of seconds such as 12 or 7.5, not an empty value"},
    {{"--animate", "OUT/a.gif", "--figure", "2", "--zoom", "9"}, 2, "--zoom takes 1 to 8 with --animate, not 9"},
    {{"--animate", "OUT/a.gif", "--figure", "2", "--blank"}, 2, "render --animate does not take --blank"},
    {{"--animate", "OUT/a.gif", "--figure", "2", "--out", "OUT/a.png"}, 2, "render --animate does not take --out"},
    {{"--sheet", "OUT/s.pdf", "--figure", "2", "--captions"}, 2, "render --sheet does not take --captions"},
    {{"--sheet", "OUT/s.pdf", "--figure", "2", "--blank=all"}, 2, "--blank takes first or lengths, not 'all'"},
    {{"--table", "--lang", "zxx"}, 2, ", not 'zxx'"},
    {{"--table", "--blank"}, 2, "render --table does not take --blank"},
    {{"--sheet", "OUT/no/such/folder/s.pdf", "--figure", "2"}, 1, "cannot write"},
    // The box-counting worksheet: with --sheet only, of an order that has boxes to count.
    {{"--boxes", "--figure", "2"}, 2, "render --boxes goes with --sheet FILE.pdf or FILE.svg"},
    {{"--figure", "2", "--orders", "3", "--out", "OUT/a.png", "--boxes"}, 2, "render --boxes goes with --sheet"},
    {{"--animate", "OUT/a.gif", "--figure", "2", "--boxes"}, 2, "render --boxes goes with --sheet"},
    {{"--dimension", "--figure", "2", "--boxes"}, 2, "render --dimension does not take --boxes"},
    {{"--dimension", "--image", "OUT/p.png", "--boxes"}, 2, "render --dimension --image does not take --boxes"},
    {{"--table", "--boxes"}, 2, "render --table does not take --boxes"},
    {{"--sheet", "OUT/s.pdf", "--boxes"}, 2, "render --sheet --boxes needs --figure N"},
    {{"--sheet", "OUT/s.png", "--boxes", "--figure", "2"}, 2, "--sheet --boxes needs a file name ending in .pdf or .svg, not"},
    {{"--sheet", "OUT/s.pdf", "--boxes", "--figure", "2", "--animate", "OUT/a.gif"}, 2, "render --sheet --boxes does not take --animate"},
    {{"--sheet", "OUT/s.pdf", "--boxes", "--figure", "2", "--image", "OUT/p.png"}, 2, "render --sheet --boxes does not take --image"},
    {{"--sheet", "OUT/s.pdf", "--boxes", "--figure", "2", "--zoom", "2"}, 2, "render --sheet --boxes does not take --zoom"},
    {{"--sheet", "OUT/s.pdf", "--boxes", "--figure", "2", "--blank", "lengths"}, 2, "--blank takes no value with --boxes, not 'lengths'"},
    {{"--sheet", "OUT/s.pdf", "--boxes", "--figure", "2", "--orders", "1"}, 2, "figure 2 at order 1 has no box size"},
    {{"--sheet", "OUT/s.pdf", "--boxes", "--figure", "1", "--orders", "6"}, 2, "figure 1 has orders 1 to 5, not 6"},
    {{"--sheet", "OUT/no/such/folder/s.svg", "--figure", "2", "--boxes"}, 1, "cannot write"},
    {{"--animate", "OUT/no/such/folder/a.gif", "--figure", "3", "--orders", "1-2"}, 1, "cannot write"},
};

// Rows are checked with EXPECT, so one failing row does not hide the results of those after it.
TEST(RenderCommand, BadInputGetsOneClearLineAndLeavesNoFile) {
  for (const BadRender& bad : kBadRenders) {
    // Made anew inside the loop and removed at the end of each pass, so a file left by one row
    // cannot make the next row fail.
    const test_support::ScratchFolder scratch("render-bad-input");
    // Its name has a valid extension, so the row that writes to OUT/folder.png gets past the check
    // of the name and fails at the writing itself, with status 1.
    std::filesystem::create_directory(scratch / "folder.png");  // a name taken by a folder
    std::vector<std::string> args{"render"};
    std::string shown = "render";
    // Taken by value because the table is const and the argument may be rewritten on the next
    // line.
    for (std::string arg : bad.args) {
      // Searching back from position 0 can match only at the start, so this is a "begins with"
      // test. "OUT/a.png" loses its first four characters and becomes a.png inside the scratch
      // folder; "-" or "--zoom" passes through unchanged.
      if (arg.rfind("OUT/", 0) == 0) arg = (scratch / arg.substr(4)).string();
      args.push_back(arg);
      shown += " " + arg;
    }
    // Adds the whole command line to any failure in this pass, which is the way to tell which row
    // went wrong.
    SCOPED_TRACE(shown);
    const test_support::CommandResult run = RunWithArguments(args, scratch);
    EXPECT_EQ(run.status, bad.status);
    EXPECT_THAT(run.err, HasSubstr(bad.saying)) << run.err;
    // The first line break must also be the last character, which means exactly one line. Empty
    // output would pass this check too, since find gives npos and size() - 1 wraps round to the
    // same value; the check for the saying above is what catches a silent failure.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "not one line: " << run.err;
    EXPECT_EQ(run.out, "");
    // The whole listing is compared, so a half-written or temporary file under any name fails the
    // row as well.
    EXPECT_EQ(test_support::NamesIn(scratch), std::vector<std::string>{"folder.png"}) << "a file was left behind";
  }
}

// Reads the printed table back as text: two header lines, then one row per figure holding its
// number, sides, base segments, range of orders and seven segment counts.
TEST(RenderCommand, ListsTheSixFiguresWithTheirSegmentsAtEachOrder) {
  const test_support::ScratchFolder scratch("render-list");
  const test_support::CommandResult run = RunWithArguments({"render", "--list"}, scratch);
  ASSERT_EQ(run.status, 0) << run.err;
  std::istringstream lines(run.out);
  std::string header, orderHeader, line;
  std::getline(lines, header);
  // Read just to move past it, so that the loop below starts at the row for figure 1.
  std::getline(lines, orderHeader);
  EXPECT_THAT(header, HasSubstr("sides"));
  // Entry 0 in these three arrays is filler, so that they can be indexed by the figure's number,
  // which starts at 1.
  const int sides[] = {0, 4, 3, 4, 6, 4, 3};
  // These numbers tie in with kDocumentedSegments: order 1 has as many segments as the figure has
  // sides, and each further order multiplies by the base segments. Figure 4 has 6 sides and a base
  // of 7, giving 6, 42, 294 and so on. A change to one table has to agree with the other.
  const int baseSegments[] = {0, 12, 4, 5, 7, 8, 4};
  // The highest order of each figure, which is also the number of non-zero entries in its row of
  // kDocumentedSegments.
  const int orderCounts[] = {0, 5, 7, 6, 6, 5, 7};
  for (int figure = 1; figure <= kFigureCount; ++figure) {
    ASSERT_TRUE(std::getline(lines, line)) << "no row for figure " << figure;
    std::istringstream row(line);
    int number = 0, sideCount = 0, base = 0;
    std::string orders;
    // Extraction splits on white space, so the widths of the columns can change without breaking
    // the test.
    row >> number >> sideCount >> base >> orders;
    EXPECT_EQ(number, figure);
    EXPECT_EQ(sideCount, sides[figure]) << line;
    EXPECT_EQ(base, baseSegments[figure]) << line;
    EXPECT_EQ(orders, "1-" + std::to_string(orderCounts[figure])) << line;
    // Runs to 7 for each figure, the highest order any of them has. Figure 1 stops at 5, so its
    // cells for orders 6 and 7 must be "-".
    for (int order = 1; order <= 7; ++order) {
      std::string cell;
      row >> cell;
      // A 0 here means that the figure has no such order, which the next line turns into the
      // expected dash.
      const std::int64_t documented = test_support::kDocumentedSegments[static_cast<std::size_t>(figure)][static_cast<std::size_t>(order)];
      EXPECT_EQ(cell, documented ? std::to_string(documented) : "-") << line;
    }
  }
  // The output must end with the sixth row; even a blank line after it would make this read
  // succeed and fail the test.
  EXPECT_FALSE(std::getline(lines, line)) << "more than six figures: " << line;
}

// Makes the same drawing twice, once to a named file and once to "-", and requires the same bytes
// from both.
TEST(RenderCommand, DashWritesTheFileToStandardOutput) {
  const test_support::ScratchFolder scratch("render-stdout");
  for (const std::string format : {"png", "svg"}) {
    const auto file = scratch / ("figure." + format);
    const std::vector<std::string> common{"render", "--figure", "5", "--orders", "2-3"};
    std::vector<std::string> toFile = common, toStdout = common;
    toFile.insert(toFile.end(), {"--out", file.string()});
    // A dash has no extension to tell the format from, so --format has to name it here, whereas
    // the file's own name does so above.
    toStdout.insert(toStdout.end(), {"--out", "-", "--format", format});
    ASSERT_EQ(RunWithArguments(toFile, scratch).status, 0);
    const test_support::CommandResult run = RunWithArguments(toStdout, scratch);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, test_support::ReadWholeFile(file)) << format;
    // Byte 0 is skipped: a PNG starts with a non-text byte followed by "PNG", and the SVG with
    // "<?xm". This shows that the format asked for was really written, which two equal but wrong
    // outputs would not.
    EXPECT_EQ(run.out.substr(1, 3), format == "png" ? "PNG" : "?xm") << format;
  }
  // With no --format, standard output gets the PNG.
  const test_support::CommandResult run = RunWithArguments({"render", "--figure", "1", "--orders", "1", "--out", "-"}, scratch);
  EXPECT_EQ(run.out.substr(1, 3), "PNG");
}

// Compares the enlarged file with an unzoomed drawing made in the test process, so both the
// scaling and the colours are checked.
TEST(RenderCommand, ZoomEnlargesEveryPixelOfThePng) {
  const test_support::ScratchFolder scratch("render-zoom-png");
  constexpr int kZoom = 3;
  const auto file = scratch / "zoomed.PNG";  // the extension in any case
  const test_support::CommandResult run = RunWithArguments(
      {"render", "--figure", "6", "--orders", "1-4", "--out", file.string(), "--zoom", std::to_string(kZoom)}, scratch);
  ASSERT_EQ(run.status, 0) << run.err;
  const test_support::RgbImage image = test_support::ReadRgbPng(file);
  // Both sizes must hold before the loops run, because they go over the image's own width and
  // height and use them to index the unzoomed pixels.
  ASSERT_EQ(image.width, kScreenWidth * kZoom);
  ASSERT_EQ(image.height, kScreenHeight * kZoom);
  const FigureDrawing drawing = DrawFigureForExport(BuiltInCatalogue().catalogue, 6, 1, 4);
  // Counted rather than checked one by one, so a wrong picture gives a single failure instead of
  // one for each pixel.
  int mismatches = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      // Integer division sends each 3 by 3 block of the file back to one screen pixel: x of 3, 4
      // and 5 all give column 1, and y of 0, 1 and 2 give row 0. The pixels are stored row by row
      // as palette indices, hence the lookup on the next line.
      const std::uint8_t colour = (*drawing.pixels)[static_cast<std::size_t>((y / kZoom) * kScreenWidth + x / kZoom)];
      mismatches += !(image.At(x, y) == Palette8Bit()[colour]);
    }
  }
  EXPECT_EQ(mismatches, 0);
  // The file is still the indexed screenshot format.
  const Checked<Framebuffer> back = ReadScreenPng(file.string());
  ASSERT_TRUE(back) << back.message();
  // Reading the enlarged file back must give the drawing at its original size, so a zoomed picture
  // can still be loaded as a screen.
  EXPECT_TRUE(*back == *drawing.pixels);
}

// Undoes the zoom in the text of the SVG and expects the plain file, which proves that nothing but
// the stated size differs.
TEST(RenderCommand, ZoomSetsTheSvgSizeAndKeepsItsDrawing) {
  const test_support::ScratchFolder scratch("render-zoom-svg");
  const auto plain = scratch / "plain.svg";
  const auto zoomed = scratch / "zoomed.svg";
  ASSERT_EQ(RunWithArguments({"render", "--figure", "2", "--orders", "3", "--out", plain.string()}, scratch).status, 0);
  ASSERT_EQ(RunWithArguments({"render", "--figure", "2", "--orders", "3", "--out", zoomed.string(), "--zoom", "4"}, scratch)
                .status,
            0);
  std::string text = test_support::ReadWholeFile(zoomed);
  // At zoom 4, 640 by 480 becomes 2560 by 1920, while the viewBox keeps the drawing's own
  // coordinates.
  const std::string size = "width=\"2560\" height=\"1920\" viewBox=\"0 0 640 480\"";
  const std::size_t at = text.find(size);
  // Must stop the test here if the text is missing, because replace throws when given npos as its
  // position.
  ASSERT_NE(at, std::string::npos);
  text.replace(at, size.size(), "width=\"640\" height=\"480\" viewBox=\"0 0 640 480\"");
  EXPECT_EQ(text, test_support::ReadWholeFile(plain));
}

// The expected text comes from calling NumbersTable directly, so this tests how the command picks
// figures, format and language, not the wording of the table itself.
TEST(RenderCommand, TablePrintsTheNumbersOfOneFigureOrAllInEachFormat) {
  const test_support::ScratchFolder scratch("render-table");
  // Kept in a variable for the whole test because its address is passed to NumbersTable below.
  const FigureCatalogue catalogue = BuiltInCatalogue().catalogue;
  std::vector<FigureNumbers> all;
  // Filled from figure 1 upwards, so figure N sits at index N - 1: all[3] in the cases below is
  // figure 4.
  for (int figure = 1; figure <= kFigureCount; ++figure) all.push_back(NumbersOfFigure(catalogue, figure));
  struct Case {
    std::vector<std::string> args;
    std::vector<FigureNumbers> figures;
    TableFormat format;
    // Stays empty for the cases without --lang, so that NumbersTable is called with no language
    // chosen, as on the command line.
    std::optional<Language> language = std::nullopt;
  };
  const Case cases[] = {
      {{"render", "--table"}, all, TableFormat::kText},
      {{"render", "--table", "--format", "csv"}, all, TableFormat::kCsv},
      {{"render", "--table", "--figure", "4", "--format", "json"}, {all[3]}, TableFormat::kJson},
      {{"render", "--table", "--figure", "2", "--format", "text"}, {all[1]}, TableFormat::kText},
      {{"render", "--table", "--figure", "2", "--lang", "es"}, {all[1]}, TableFormat::kText, Language::kSpanish},
      {{"render", "--table", "--format", "json", "--lang", "en"}, all, TableFormat::kJson, Language::kEnglish},
  };
  for (const Case& c : cases) {
    // The last argument differs from case to case, so it is enough to tell which one failed.
    SCOPED_TRACE(c.args.back());
    const test_support::CommandResult run = RunWithArguments(c.args, scratch);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // The command gives the table its catalogue: each document has its measured dimension.
    EXPECT_EQ(run.out, NumbersTable(c.figures, c.format, c.language, &catalogue));
  }
}

// The three runs share one folder, and its listing is checked once after the last, so a stray file
// from any of them shows up.
TEST(RenderCommand, SheetAndAnimationAreWrittenWithNothingElseLeft) {
  const test_support::ScratchFolder scratch("render-lesson");
  // The capitals are deliberate input: the extension must be recognised in any case.
  const auto sheet = scratch / "sheet.PDF";
  const auto svgSheet = scratch / "sheet.svg";
  const auto gif = scratch / "growth.gif";
  const std::vector<std::vector<std::string>> runs{
      {"render", "--sheet", sheet.string(), "--figure", "2"},
      {"render", "--sheet", svgSheet.string(), "--figure", "6", "--orders", "2-4", "--lang", "en", "--paper", "letter",
       "--blank"},
      {"render", "--animate", gif.string(), "--figure", "4", "--orders", "1-5", "--seconds", "9"},
  };
  for (const auto& args : runs) {
    const test_support::CommandResult run = RunWithArguments(args, scratch);
    // Element 2 is the output path, as each run starts with "render" and then the option that
    // takes the file.
    EXPECT_EQ(run.status, 0) << args[2] << ": " << run.err;
    // Joining the two streams checks both at once: a successful run must print nothing on either.
    EXPECT_EQ(run.out + run.err, "");
  }
  // NamesIn sorts by character code, where capitals come before small letters, so sheet.PDF stands
  // ahead of sheet.svg.
  EXPECT_EQ(test_support::NamesIn(scratch), (std::vector<std::string>{"growth.gif", "sheet.PDF", "sheet.svg"}));
  EXPECT_EQ(test_support::ReadWholeFile(sheet).substr(0, 5), "%PDF-");
  EXPECT_THAT(test_support::ReadWholeFile(svgSheet), HasSubstr("<svg"));
  // The first four values repeat the command line above: figure 4, orders 1 to 5, 9 seconds. They
  // have to be changed together with it.
  const std::vector<std::uint8_t> expected = EncodeAnimation(BuiltInCatalogue().catalogue, {4, 1, 5, 9, 1, std::nullopt}).value();
  // Compared inside EXPECT_TRUE so that a mismatch does not print the binary contents of two GIF
  // files.
  EXPECT_TRUE(test_support::ReadWholeFile(gif) == std::string(expected.begin(), expected.end()));
  // With no --orders, the step-by-step show's: figure 2's 1 to 6.
  FRACTALES_SKIP_WITHOUT_LINUX_TOOLS();
  // Made in the scratch folder only after its listing was checked, since this extra file would
  // otherwise fail that check. The skip above ends the test early where the tools do not run, so
  // whatever does not need them has to come before it.
  const auto textFile = scratch / "sheet.txt";
  // The command goes through a shell, so both paths are quoted; a result other than 0 means that
  // no text can be relied on and stops the test.
  ASSERT_EQ(std::system(("pdftotext " + test_support::ShellQuoted(sheet.string()) + " " +
                         test_support::ShellQuoted(textFile.string())).c_str()),
            0);
  const std::string text = test_support::ReadWholeFile(textFile);
  EXPECT_THAT(text, HasSubstr("Orden 1")) << text;
  EXPECT_THAT(text, HasSubstr("Orden 6")) << text;
  // Figure 2 does have an order 7, so its absence shows that the default range comes from the show
  // and not from the figure's highest order.
  EXPECT_THAT(text, Not(HasSubstr("Orden 7"))) << text;
}

}  // namespace
}  // namespace fractales
