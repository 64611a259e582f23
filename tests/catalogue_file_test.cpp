// Catalogue files of the user's own: the built-in text written out and read
// back, the example files, broken files and their stops, and a valid figure
// too large to draw whole.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "lesson/tracing/loaded_catalogue.h"
#include "lesson/catalogues/catalogue_check.h"
#include "lesson/numbers/figure_table.h"
#include "lesson/catalogues/catalogue_slips.h"
#include "program/catalogue/catalogue_file.h"
#include "program/catalogue/catalogue_text.h"
#include "render_test_support.h"
#include "program/screens/main_loop.h"
#include "scripts/headless_session.h"
#include "catalogue_file_support.h"
#include "test_support.h"

namespace fractales {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

using test_support::RunWithArguments;
using test_support::ScratchFolder;

// An absolute base is wanted here because RunWithArguments runs the program inside a scratch
// folder, where a path relative to the tests would lead nowhere.
const std::string kExamples = std::string(FRACTALES_SOURCE_DIR) + "/examples/";

// Flattens the integer fields into one vector, so that a single EXPECT_EQ compares them and prints
// both sides when they differ. The whole of turnCodes goes in, not just its first segmentCount
// entries, so leftovers behind the used codes count as a difference too. Side lengths are not
// integers and are compared by the caller.
std::vector<int> Fields(const Figure& f) {
  std::vector<int> fields = {f.segmentCount, f.turnAngle0, f.turnAngle1, f.turnAngle3, f.repeatLimit,
                             f.reservedField, f.stepLimit,  f.orderCount, f.startX,     f.startY,
                             f.thumbX,       f.thumbY,     f.thumbDepth};
  fields.insert(fields.end(), f.turnCodes.begin(), f.turnCodes.end());
  return fields;
}

// The loop runs over the figures of `a` and indexes `b` with the same number, so `b` must hold at
// least as many. Side lengths must be equal exactly, with no tolerance: both catalogues are
// expected to come from the same digits.
void ExpectSameRecords(const FigureCatalogue& a, const FigureCatalogue& b) {
  for (std::size_t n = 0; n < a.figures.size(); ++n) {
    SCOPED_TRACE("figure " + std::to_string(n));
    EXPECT_EQ(Fields(a.figures[n]), Fields(b.figures[n]));
    EXPECT_EQ(a.figures[n].sideLengths, b.figures[n].sideLengths);
  }
}

// Plays a key script to its end and returns the pixels by value, so they outlive the session.
// `errors` is declared before the session because the session is handed it and must be destroyed
// first. With no `text` the session runs the built-in catalogue, which is what the comparisons
// below rely on.
Framebuffer ScreenAfter(const std::string& script, const CatalogueTextSource& text = {}) {
  std::ostringstream errors;
  auto session = std::make_unique<HeadlessSession>(ParseKeyScript(script).value(), errors, text);
  session->Run();
  return session->Screen().Pixels();
}

// Compares at four depths: the text of the lines, the records loaded from them, the screens drawn
// after several key scripts, and the screenshots of two command-line runs. A slip in reading that
// leaves the text intact still shows in one of the later ones.
TEST(CatalogueFile, TheBuiltInTextWrittenOutReadsBackAsTheSameProgram) {
  const ScratchFolder scratch("catalogue-round-trip");
  const test_support::CommandResult printed = RunWithArguments({"catalogue"}, scratch);
  ASSERT_EQ(printed.status, 0) << printed.err;
  const CatalogueFile file("built-in.txt", printed.out);
  ASSERT_FALSE(file.Stop());
  // Every line comes back byte for byte, blanks included, once its label
  // and the comments are taken off.
  ASSERT_EQ(file.Lines().size(), CatalogueText().size());
  // Indexing both lists with `i` is in range only because their sizes were asserted equal just
  // before.
  for (std::size_t i = 0; i < CatalogueText().size(); ++i) {
    EXPECT_EQ(file.Lines()[i].text, CatalogueText()[i].text) << "line " << CatalogueText()[i].label;
  }
  const Checked<LoadedCatalogue> load = LoadCatalogueFile(file);
  ASSERT_TRUE(load) << load.message();
  // Six figures with 8 header items and 5 position items each make 78; the other 76 are turn codes
  // and side lengths. Nothing left over means that the counts in the headers used up the data
  // exactly.
  EXPECT_EQ(load->itemsRead, 154);
  EXPECT_EQ(load->itemsLeftOver, 0);
  ExpectSameRecords(load->catalogue, BuiltInCatalogue().catalogue);
  EXPECT_EQ(CatalogueWarnings(*load), std::vector<std::string>{});
  // The empty script leaves the gallery; the others open a figure and step through its show.
  // {after:300} presses the next key 300 segments into the drawing, so that script matches only if
  // both programs draw the same segments in the same order up to the interruption.
  for (const std::string script : {"", "2xxx", "4xxxxx", "6xxxxxx5", "1xxxx{after:300}3", "3xxxxx6"}) {
    EXPECT_EQ(ScreenAfter(script, file.Text()), ScreenAfter(script)) << "after '" << script << "'";
  }
  // And through the command line, screenshot against screenshot.
  WriteFile(scratch / "built-in.txt", printed.out);
  // The empty list is the run on the built-in catalogue and writes a.png; the other reads the file
  // and writes b.png. The two pictures are then compared byte for byte.
  for (const std::vector<std::string>& extra : {std::vector<std::string>{}, {"--catalogue", "built-in.txt"}}) {
    std::vector<std::string> args = {"--headless", "--keys", "5xxx4", "--screenshot", extra.empty() ? "a.png" : "b.png"};
    args.insert(args.end(), extra.begin(), extra.end());
    const test_support::CommandResult run = RunWithArguments(args, scratch);
    ASSERT_EQ(run.status, 0) << run.err;
  }
  EXPECT_EQ(test_support::ReadWholeFile(scratch / "a.png"), test_support::ReadWholeFile(scratch / "b.png"));
}

TEST(CatalogueFile, LabelsCommentsAndLineEndsAreAUsersNotTheReaders) {
  const CatalogueFile file("f.txt", "\xEF\xBB\xBF# comment\r\n 7: 1,\t2 \r\n\r\n   \n12:3\n  40: 4,5\n#6\n7");
  ASSERT_FALSE(file.Stop());
  std::vector<std::pair<int, std::string>> lines;
  for (const CatalogueLine& line : file.Lines()) lines.emplace_back(line.label, std::string(line.text));
  const std::vector<std::pair<int, std::string>> expected = {{2, " 1, 2 "}, {5, "3"}, {6, " 4,5"}, {8, "7"}};
  EXPECT_EQ(lines, expected);
}

TEST(CatalogueFile, TheExamplesLoadCleanAndDrawTheirNewFigure) {
  struct Example {
    const char* file;
    int figure;
    std::vector<std::int64_t> segments;  // by order, as docs/catalogue.md gives them
  };
  // Each order multiplies the count by the segments of the base model: 5 x 4^(order - 1) for the
  // pentagon, so 5 x 4^6 = 20480 at order 7, and 4 x 5^(order - 1) for the square, so 4 x 5^5 =
  // 12500 at order 6.
  const Example examples[] = {
      {"pentagon-inward.txt", 6, {5, 20, 80, 320, 1280, 5120, 20480}},
      {"square-inward.txt", 3, {4, 20, 100, 500, 2500, 12500}},
  };
  for (const Example& example : examples) {
    SCOPED_TRACE(example.file);
    const CatalogueFile file(example.file, test_support::ReadWholeFile(kExamples + example.file));
    const Checked<LoadedCatalogue> load = LoadCatalogueFile(file);
    ASSERT_TRUE(load) << load.message();
    EXPECT_EQ(CatalogueWarnings(*load), std::vector<std::string>{});
    const Figure& figure = load->catalogue.figures[static_cast<std::size_t>(example.figure)];
    ASSERT_EQ(figure.orderCount, static_cast<int>(example.segments.size()));
    // Orders start at 1 and the expected counts at index 0, hence order - 1. The size asserted
    // above keeps that index in range.
    for (int order = 1; order <= figure.orderCount; ++order) {
      EXPECT_EQ(SegmentsPerDrawing(figure, order), example.segments[static_cast<std::size_t>(order - 1)]);
    }
    // The other five figures are the built-in ones, and so is their part of
    // the gallery: the new figure shows in its own cell only.
    const Framebuffer mine = ScreenAfter("", file.Text());
    const Framebuffer builtIn = ScreenAfter("");
    // The gallery is three cells across, each 213 by 219 pixels, below a strip of 40. Figure 6 is
    // in column 2 of row 1, so its corner is at 426,259; figure 3 is in column 2 of row 0, at
    // 426,40.
    const int cellLeft = 213 * ((example.figure - 1) % 3), cellTop = 40 + 219 * ((example.figure - 1) / 3);
    int changedInCell = 0;
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        const std::size_t i = static_cast<std::size_t>(y * kScreenWidth + x);
        // The comparisons are strict, so the lines on the cell's edges count as outside and must
        // stay as in the built-in gallery. For figure 6 the inside is x 427 to 638 and y 260 to
        // 477.
        const bool inCell = x > cellLeft && x < cellLeft + 213 && y > cellTop && y < cellTop + 219;
        if (!inCell) {
          // ASSERT rather than EXPECT: one stray pixel is enough to fail, and a shifted screen
          // would otherwise be reported pixel by pixel.
          ASSERT_EQ(mine[i], builtIn[i]) << "at " << x << "," << y;
        } else if (mine[i] != builtIn[i]) {
          ++changedInCell;
        }
      }
    }
    // A threshold well above zero, so that a few stray pixels do not pass for a new thumbnail.
    EXPECT_GT(changedInCell, 100);
    // Its show draws, order after order, in the order's colours.
    const Framebuffer shown = ScreenAfter(std::to_string(example.figure) + "xxx", file.Text());
    for (const int colour : {2, 3, 4}) {
      EXPECT_NE(std::find(shown.begin(), shown.end(), colour), shown.end()) << "colour " << colour;
    }
    const ScratchFolder scratch("catalogue-example");
    const test_support::CommandResult rendered =
        RunWithArguments({"render", "--catalogue", kExamples + example.file, "--figure",
                          std::to_string(example.figure), "--orders", "1-4", "--out", "a.png"},
                         scratch);
    EXPECT_EQ(rendered.status, 0) << rendered.err;
    EXPECT_TRUE(std::filesystem::exists(scratch / "a.png"));
  }
}


// `stop` is the bare message: the tests add the "fractales: " prefix and the line end where the
// program prints them. An empty `slip` means that --check gives the same message as the other
// commands.
struct Broken {
  const char* what;
  std::string contents;
  std::string stop;
  // What `catalogue --check` says instead, when it can name the slip itself.
  std::string slip = {};
};

std::vector<Broken> BrokenFiles() {
  const std::vector<std::string> lines = BuiltInLines();
  // All 30 codes, and below all 12 lengths, are written out to match their headers, so the count
  // itself is the fault and the reading does not run into the next line first.
  std::string thirtyCodes = " 0";
  for (int i = 1; i < 30; ++i) thirtyCodes += ",1";
  std::string twelveLengths = " 380";
  for (int i = 1; i < 12; ++i) twelveLengths += ",1";
  std::vector<std::string> thirty = lines, twelve = lines;
  // The blank inside "- 1" is deliberate. The stop expected for this file is on the codes line,
  // two lines further on, so the header has to be read without complaint.
  thirty[8] = " 30, 90, -90,0,3, - 1, 4,6 ";  // figure 3's header
  thirty[10] = thirtyCodes;
  twelve[4] = " 4,120,-60,0,2,-1, 10,12 ";  // figure 2's header
  twelve[7] = twelveLengths;
  std::string truncated = FileOf(lines);
  // Erasing from the last comma also takes the final line end, which is put back next. The last
  // figure is the one cut because no items follow it: the reading runs out of data instead of
  // taking the next figure's numbers as its own.
  truncated.erase(truncated.rfind(','));  // figure 6's last side length
  truncated += "\n";
  // Items are counted from 1 within their line. Turn codes fill positions 0 to 20, so position 21
  // is item 22, while side lengths start at order 1, so order 11 is item 11. In the binary case
  // the length 10 is given because the string holds zero bytes, and "\x7F" stands apart from "ELF"
  // because E is a hexadecimal digit and would join the escape.
  return {
      {"a missing item", truncated, "Out of DATA at the end of broken.txt, after line " + Line(23),
       "Count mismatch in broken.txt, line " + Line(20) + ": figure 6 has orderCount 7, but its side lengths on line " +
           Line(23) + " are 6"},
      {"a letter in a number", BuiltInWith(4, " 4,12O,-60,0,2,-1, 5,7 "),
       "Syntax error in broken.txt, line " + Line(4) + ", item 2"},
      {"40000 in an integer", BuiltInWith(9, " 390, 160,40000,115,1"),
       "Overflow in broken.txt, line " + Line(9) + ", item 3"},
      // Turn code position 21 and side-length order 11 do not exist.
      {"a segment count of 30", FileOf(thirty), "Subscript out of range in broken.txt, line " + Line(10) + ", item 22"},
      {"an order count of 12", FileOf(twelve), "Subscript out of range in broken.txt, line " + Line(7) + ", item 11"},
      {"a binary file", std::string("\x7F" "ELF\x02\x01\x01\0\0\0", 10) + "\n12,3",
       "Not a text file in broken.txt, line 1 (byte 0x7F)"},
      {"an empty file", "", "Out of DATA in broken.txt, which holds no items"},
      {"only comments", "# nothing\n\n", "Out of DATA in broken.txt, which holds no items"},
      {"a file too large", std::string(kLargestCatalogueFile + 1, '1'),
       "File too large in broken.txt (more than 1048576 bytes, the most a catalogue file may hold)"},
      // Named as the slip it is everywhere, not as the fault its shifted
      // items meet further on.
      {"a decimal comma", BuiltInWith(7, " 380,127,42,2,14.1,4.7,1.56,.52"),
       "Decimal comma in broken.txt, line " + Line(7) + ", item 3: 42,2: write 42.2; commas separate the numbers"},
  };
}

TEST(CatalogueFile, ABrokenFileStopsTheCommandLineWithItsLineAndItemAndWritesNothing) {
  // The commands reach the file by different routes: a drawing, a listing, the program itself and
  // the check. All must refuse with status 1, the same message except where --check has its own,
  // nothing on standard output and no out.png left behind.
  const std::vector<std::vector<std::string>> commands = {
      {"render", "--catalogue", "broken.txt", "--figure", "1", "--orders", "1", "--out", "out.png"},
      {"render", "--list", "--catalogue", "broken.txt"},
      {"--headless", "--catalogue", "broken.txt", "--keys", "2x", "--screenshot", "out.png"},
      {"catalogue", "--check", "broken.txt"},
  };
  for (const Broken& file : BrokenFiles()) {
    SCOPED_TRACE(file.what);
    const ScratchFolder scratch("catalogue-broken");
    WriteFile(scratch / "broken.txt", file.contents);
    for (const std::vector<std::string>& command : commands) {
      SCOPED_TRACE(command[0] + " " + command[1]);
      const test_support::CommandResult result = RunWithArguments(command, scratch);
      EXPECT_EQ(result.status, 1);
      // Only the check command may name the slip, and only for a file that has one; every other
      // pairing expects the plain stop.
      const bool check = command[0] == "catalogue" && !file.slip.empty();
      EXPECT_EQ(result.err, "fractales: " + (check ? file.slip : file.stop) + "\n");
      EXPECT_EQ(result.out, "");
      EXPECT_EQ(test_support::NamesIn(scratch), std::vector<std::string>{"broken.txt"});
    }
  }
}

TEST(CatalogueFile, ABrokenFileStopsTheProgramOnItsScreen) {
  for (const Broken& broken : BrokenFiles()) {
    SCOPED_TRACE(broken.what);
    CatalogueFile file("broken.txt", broken.contents);
    // As every host does before the program starts.
    StopAtDecimalComma(file, Language::kEnglish);
    test_support::ScriptedProgram program("x");
    // The state takes the file's lines here, so the search for a decimal comma has to come first:
    // when it finds one it empties them.
    ProgramState state(program.services, file.Lines(), file.Name());
    try {
      // Either call may end the program with ProgramExit, and the test accepts both. A file that
      // already carries a stop, such as the one with the decimal comma, does not get as far as
      // RunProgram.
      StopIfNoCatalogue(program.services, &file);
      RunProgram(state);
      ADD_FAILURE() << "no stop";
    } catch (const ProgramExit& exit) {
      EXPECT_EQ(exit.status, 1);
    }
    // Long places run on to the next row, as any text does.
    const std::string shown = program.screen.TextRow(1) + program.screen.TextRow(2);
    // Only the start of the rows is compared, because the text after the stop is not part of it.
    // The prompt's place depends on how long the stop is, so it is looked for across three rows.
    EXPECT_EQ(shown.substr(0, broken.stop.size()), broken.stop);
    EXPECT_THAT((shown + program.screen.TextRow(3)), HasSubstr("Hit any key to return to system"));
    EXPECT_EQ(program.errors.str(), "fractales: " + broken.stop + "\n");
  }
}

// On the page the comma is named in the page's language, on the screen in
// its own code page; the file is then no catalogue for any of its users.
TEST(CatalogueFile, ADecimalCommaIsNamedInTheLanguageAsked) {
  // Index 7 holds the side lengths of figure 2. Writing 42.2 as 42,2 makes items 3 and 4 out of
  // one number, and the message names the first of them.
  CatalogueFile file("coma.txt", BuiltInWith(7, " 380,127,42,2,14.1,4.7,1.56,.52"));
  StopAtDecimalComma(file, Language::kSpanish);
  ASSERT_TRUE(file.Stop());
  const std::string expected =
      "Coma decimal en coma.txt, línea " + Line(7) + ", dato 3: 42,2: escribe 42.2; las comas separan los números";
  EXPECT_EQ(file.Stop()->Line(), expected);
  EXPECT_TRUE(file.Lines().empty());
  EXPECT_EQ(LoadCatalogueFile(file).message(), expected);
  test_support::ScriptedProgram program("x");
  ProgramState state(program.services, file.Lines(), file.Name());
  EXPECT_THROW(StopIfNoCatalogue(program.services, &file), ProgramExit);
  const std::string shown = program.screen.TextRow(1) + program.screen.TextRow(2);
  // The screen holds one byte a character, so the accented letter is the single byte 0xA1 here,
  // where the UTF-8 message above has two. The 40 characters compared end with "dato".
  EXPECT_EQ(shown.substr(0, 40), "Coma decimal en coma.txt, l\xA1nea " + Line(7) + ", dato");
  // A file without a comma, the built-in one, is left as it is.
  CatalogueFile builtIn("built-in.txt", FileOf(BuiltInLines()));
  StopAtDecimalComma(builtIn, Language::kSpanish);
  EXPECT_FALSE(builtIn.Stop());
  EXPECT_FALSE(builtIn.Lines().empty());
}

TEST(CatalogueFile, AFileThatCannotBeReadGetsOneLine) {
  const ScratchFolder scratch("catalogue-unreadable");
  std::filesystem::create_directory(scratch / "folder.txt");
  // The two names fail differently: a missing file cannot be opened, while on Linux a folder can
  // be opened for reading and fails only when it is read. Just the start of the message is
  // compared, which leaves the reason after the colon free.
  for (const std::string name : {"missing.txt", "folder.txt"}) {
    const test_support::CommandResult result = RunWithArguments({"--headless", "--catalogue", name}, scratch);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err.rfind("fractales: cannot read the catalogue '" + name + "': ", 0), 0u) << result.err;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1);
  }
}

// Figure 1 made enormous: a base model of 21 segments, orders 1 to
// `orders`, and its thumbnail at the last (4 x 21^(orders - 1) segments).
// Orders to 7 are hours of drawing, the most a catalogue may ask for; to 10,
// years, which loading refuses.
std::string HugeCatalogue(int orders = 7) {
  std::vector<std::string> lines = BuiltInLines();
  // A repeatLimit of 3 gives four sides. The show reaches order stepLimit + 1 and the thumbnail is
  // of order thumbDepth + 2, hence orders - 1 here and orders - 2 on the next line: for 7 orders,
  // 6 and 5.
  lines[0] = " 21,-90,90,0,3,-1, " + std::to_string(orders - 1) + "," + std::to_string(orders);
  lines[1] = " 490, 90,180,80," + std::to_string(orders - 2);
  // Exactly 21 codes, to match the header and fill every position a figure has.
  lines[2] = " 0,1,0,0,2,1,1,0,2,2,2,2,2,1,0,0,2,1,1,0,2";
  // Ten lengths, so `orders` must not exceed 10: the loop below indexes this list without a check.
  const std::vector<std::string> lengths = {"350", "35", "3.5", ".35", ".035", ".0035", ".00035", ".000035", ".0000035", ".00000035"};
  lines[3].clear();
  for (int order = 0; order < orders; ++order) lines[3] += (order > 0 ? "," : " ") + lengths[static_cast<std::size_t>(order)];
  return FileOf(lines);
}

TEST(CatalogueFile, AFigureOfYearsOfDrawingIsRefusedWhenLoadedNamingItsField) {
  const ScratchFolder scratch("catalogue-years");
  // About 3.3 x 10^12 segments in all against a limit of 2^31, so the sums need 64 bits. The
  // division is exact, since 21^9 - 1 is a multiple of 20.
  WriteFile(scratch / "years.txt", HugeCatalogue(10));
  // 4 x 21^9 at order 10 alone; the show, orders 1 to 9, 4 (21^9 - 1) / 20.
  const std::int64_t order10 = 4 * 794280046581LL, show = 4 * (794280046581LL - 1) / 20;
  const Checked<LoadedCatalogue> load = LoadCatalogueFile(CatalogueFile("years.txt", HugeCatalogue(10)));
  ASSERT_FALSE(load);
  EXPECT_EQ(load.message(), "years.txt: figure 1, stepLimit 9: the step-by-step show (orders 1 to 10) would draw " +
                                std::to_string(show + order10) + " segments, more than the 2147483648 a drawing may take");
  // The whole line must match the message loading gave above, which works because both name the
  // file years.txt.
  for (const std::vector<std::string>& command :
       {std::vector<std::string>{"--headless", "--catalogue", "years.txt", "--keys", "1xxxxxxxxx"},
        std::vector<std::string>{"render", "--list", "--catalogue", "years.txt"},
        std::vector<std::string>{"catalogue", "--check", "years.txt"},
        std::vector<std::string>{"catalogue", "--complete", "years.txt"}}) {
    const test_support::CommandResult refused = RunWithArguments(command, scratch);
    EXPECT_EQ(refused.status, 1) << command[0] << " " << command[1];
    EXPECT_EQ(refused.err, "fractales: " + load.message() + "\n") << command[0] << " " << command[1];
  }
  // Each drawing on its own: the thumbnail, then an order past the show.
  std::string thumbnail = HugeCatalogue(10);
  // Loading checks the show first, then the thumbnail, then each order, so the earlier checks must
  // pass for a later one to speak. A stepLimit of 2 cuts the show to orders 1 to 3, 4 + 84 + 1764
  // = 1852 segments. The 23 is the length of the text sought; if HugeCatalogue writes its header
  // differently, find returns npos and replace throws.
  thumbnail.replace(thumbnail.find(" 21,-90,90,0,3,-1, 9,10"), 23, " 21,-90,90,0,3,-1, 2,10");
  const Checked<LoadedCatalogue> byThumbnail = LoadCatalogueFile(CatalogueFile("t.txt", thumbnail));
  ASSERT_FALSE(byThumbnail);
  EXPECT_EQ(byThumbnail.message().rfind("t.txt: figure 1, thumbDepth 8: the gallery's thumbnail (order 10) would draw " +
                                            std::to_string(order10) + " segments",
                                        0),
            0u)
      << byThumbnail.message();
  std::string order = thumbnail;
  // A thumbDepth of 0 makes the thumbnail order 2, just 84 segments, which leaves the orders
  // themselves. Order 7 takes 343064484 and passes; order 8 takes 7204354164 and is the one named.
  order.replace(order.find(" 490, 90,180,80,8"), 17, " 490, 90,180,80,0");
  const Checked<LoadedCatalogue> byOrder = LoadCatalogueFile(CatalogueFile("o.txt", order));
  ASSERT_FALSE(byOrder);
  // 4 x 21^7 is the first order past 2^31.
  EXPECT_EQ(byOrder.message().rfind("o.txt: figure 1, orderCount 10: order 8 would draw " +
                                        std::to_string(4 * 1801088541LL) + " segments",
                                    0),
            0u)
      << byOrder.message();
}

TEST(CatalogueFile, AnEnormousFigureStopsAtAKeyAndRenderRefusesIt) {
  const CatalogueFile file("huge.txt", HugeCatalogue());
  const Checked<LoadedCatalogue> load = LoadCatalogueFile(file);
  ASSERT_TRUE(load) << load.message();
  EXPECT_EQ(SegmentsPerDrawing(load->catalogue.figures[1], 7), 4 * 85766121LL);
  // A key pressed 5000 segments into the gallery stops the thumbnail; the
  // five others are drawn and the gallery waits, as it does for any figure.
  std::ostringstream errors;
  auto session = std::make_unique<HeadlessSession>(ParseKeyScript("{after:5000}x").value(), errors, file.Text());
  // The session has to end because its script ran out, not because the program stopped on an
  // error.
  EXPECT_EQ(session->Run().end, RunEnd::kScriptUsedUp);
  // The thumbnail alone would take 343064484 lines, so a count below 100000 shows that the key cut
  // it short.
  EXPECT_LT(session->Screen().DrawLineCount(), 100000u);
  EXPECT_EQ(session->Screen().TextRow(30).find("Pulsa 'F' para acabar."), 55u);

  const ScratchFolder scratch("catalogue-huge");
  WriteFile(scratch / "huge.txt", HugeCatalogue());
  const test_support::CommandResult refused = RunWithArguments(
      {"render", "--catalogue", "huge.txt", "--figure", "1", "--orders", "6-7", "--out", "huge.png"}, scratch);
  // Status 2, not the 1 of a broken file: the catalogue is valid, and it is the request that is
  // too large. Orders 6 and 7 together take 359400888 segments.
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.err, "fractales: figure 1 at orders 6-7 takes " + std::to_string(4 * (4084101LL + 85766121LL)) +
                             " segments; render draws at most 2000000\n");
  EXPECT_EQ(test_support::NamesIn(scratch), std::vector<std::string>{"huge.txt"});
  const test_support::CommandResult listed = RunWithArguments({"render", "--list", "--catalogue", "huge.txt"}, scratch);
  EXPECT_EQ(listed.status, 0);
  // Listing works out the count without drawing, so the full 343064484 for order 7 appears where
  // render refuses.
  EXPECT_THAT(listed.out, HasSubstr(std::to_string(4 * 85766121LL))) << listed.out;
  const test_support::CommandResult checked = RunWithArguments({"catalogue", "--check", "huge.txt"}, scratch);
  EXPECT_EQ(checked.status, 0) << checked.err;
  // The lesson's exports measure what can be drawn and refuse or leave out the rest.
  const test_support::CommandResult table =
      RunWithArguments({"render", "--table", "--figure", "1", "--catalogue", "huge.txt"}, scratch);
  EXPECT_EQ(table.status, 0) << table.err;
  // Order 5 has 4 x 21^4 = 777924 segments and is still measured; order 6 has 16336404, the first
  // past the million.
  EXPECT_THAT(table.out, HasSubstr("Note: orders 6 and above have more than 1 000 000 segments and are not measured"))
      << table.out;
  for (const std::vector<std::string>& lesson :
       {std::vector<std::string>{"render", "--sheet", "huge.pdf", "--figure", "1", "--orders", "1-7"},
        std::vector<std::string>{"render", "--animate", "huge.gif", "--figure", "1", "--orders", "1-7"}}) {
    std::vector<std::string> arguments = lesson;
    arguments.insert(arguments.end(), {"--catalogue", "huge.txt"});
    const test_support::CommandResult result = RunWithArguments(arguments, scratch);
    EXPECT_EQ(result.status, 2) << lesson[1];
    EXPECT_THAT(result.err, HasSubstr("render draws at most 2000000")) << result.err;
  }
  // Checked once after all the commands: the refused picture, sheet and animation must leave no
  // partly written file, and the list, check and table write none.
  EXPECT_EQ(test_support::NamesIn(scratch), std::vector<std::string>{"huge.txt"});
}

}  // namespace
}  // namespace fractales
