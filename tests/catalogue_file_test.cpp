// Catalogue files of the user's own: the built-in text written out and read
// back, the example files, broken files and their stops, the warnings of
// `fractales catalogue --check`, and a valid figure too large to draw whole.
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
#include "test_support.h"

namespace fractales {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

using test_support::RunWithArguments;
using test_support::ScratchFolder;

const std::string kExamples = std::string(FRACTALES_SOURCE_DIR) + "/examples/";

void WriteFile(const std::filesystem::path& path, const std::string& contents) {
  std::ofstream(path, std::ios::binary) << contents;
}

// The built-in lines without labels, after two comment lines and a blank
// one, so that built-in line i is line i + 4 of the file.
std::vector<std::string> BuiltInLines() {
  std::vector<std::string> lines;
  for (const CatalogueLine& line : CatalogueText()) lines.emplace_back(line.text);
  return lines;
}
constexpr int kFirstLine = 4;
std::string FileOf(const std::vector<std::string>& lines) {
  std::string text = "# a catalogue\n  # with an indented comment\n\n";
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

std::vector<int> Fields(const Figure& f) {
  std::vector<int> fields = {f.segmentCount, f.turnAngle0, f.turnAngle1, f.turnAngle3, f.repeatLimit,
                             f.reservedField, f.stepLimit,  f.orderCount, f.startX,     f.startY,
                             f.thumbX,       f.thumbY,     f.thumbDepth};
  fields.insert(fields.end(), f.turnCodes.begin(), f.turnCodes.end());
  return fields;
}

void ExpectSameRecords(const FigureCatalogue& a, const FigureCatalogue& b) {
  for (std::size_t n = 0; n < a.figures.size(); ++n) {
    SCOPED_TRACE("figure " + std::to_string(n));
    EXPECT_EQ(Fields(a.figures[n]), Fields(b.figures[n]));
    EXPECT_EQ(a.figures[n].sideLengths, b.figures[n].sideLengths);
  }
}

Framebuffer ScreenAfter(const std::string& script, const CatalogueTextSource& text = {}) {
  std::ostringstream errors;
  auto session = std::make_unique<HeadlessSession>(ParseKeyScript(script).value(), errors, text);
  session->Run();
  return session->Screen().Pixels();
}

TEST(CatalogueFile, TheBuiltInTextWrittenOutReadsBackAsTheSameProgram) {
  const ScratchFolder scratch("catalogue-round-trip");
  const test_support::CommandResult printed = RunWithArguments({"catalogue"}, scratch);
  ASSERT_EQ(printed.status, 0) << printed.err;
  const CatalogueFile file("built-in.txt", printed.out);
  ASSERT_FALSE(file.Stop());
  // Every line comes back byte for byte, blanks included, once its label
  // and the comments are taken off.
  ASSERT_EQ(file.Lines().size(), CatalogueText().size());
  for (std::size_t i = 0; i < CatalogueText().size(); ++i) {
    EXPECT_EQ(file.Lines()[i].text, CatalogueText()[i].text) << "line " << CatalogueText()[i].label;
  }
  const Checked<LoadedCatalogue> load = LoadCatalogueFile(file);
  ASSERT_TRUE(load) << load.message();
  EXPECT_EQ(load->itemsRead, 154);
  EXPECT_EQ(load->itemsLeftOver, 0);
  ExpectSameRecords(load->catalogue, BuiltInCatalogue().catalogue);
  EXPECT_EQ(CatalogueWarnings(*load), std::vector<std::string>{});
  for (const std::string script : {"", "2xxx", "4xxxxx", "6xxxxxx5", "1xxxx{after:300}3", "3xxxxx6"}) {
    EXPECT_EQ(ScreenAfter(script, file.Text()), ScreenAfter(script)) << "after '" << script << "'";
  }
  // And through the command line, screenshot against screenshot.
  WriteFile(scratch / "built-in.txt", printed.out);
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
    for (int order = 1; order <= figure.orderCount; ++order) {
      EXPECT_EQ(SegmentsPerDrawing(figure, order), example.segments[static_cast<std::size_t>(order - 1)]);
    }
    // The other five figures are the built-in ones, and so is their part of
    // the gallery: the new figure shows in its own cell only.
    const Framebuffer mine = ScreenAfter("", file.Text());
    const Framebuffer builtIn = ScreenAfter("");
    const int cellLeft = 213 * ((example.figure - 1) % 3), cellTop = 40 + 219 * ((example.figure - 1) / 3);
    int changedInCell = 0;
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        const std::size_t i = static_cast<std::size_t>(y * kScreenWidth + x);
        const bool inCell = x > cellLeft && x < cellLeft + 213 && y > cellTop && y < cellTop + 219;
        if (!inCell) {
          ASSERT_EQ(mine[i], builtIn[i]) << "at " << x << "," << y;
        } else if (mine[i] != builtIn[i]) {
          ++changedInCell;
        }
      }
    }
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

// The built-in file with line i (0-23) replaced.
std::string BuiltInWith(std::size_t index, const std::string& text) {
  std::vector<std::string> lines = BuiltInLines();
  lines[index] = text;
  return FileOf(lines);
}

std::string Line(std::size_t index) { return std::to_string(static_cast<int>(index) + kFirstLine); }

struct Broken {
  const char* what;
  std::string contents;
  std::string stop;
  // What `catalogue --check` says instead, when it can name the slip itself.
  std::string slip = {};
};

std::vector<Broken> BrokenFiles() {
  const std::vector<std::string> lines = BuiltInLines();
  std::string thirtyCodes = " 0";
  for (int i = 1; i < 30; ++i) thirtyCodes += ",1";
  std::string twelveLengths = " 380";
  for (int i = 1; i < 12; ++i) twelveLengths += ",1";
  std::vector<std::string> thirty = lines, twelve = lines;
  thirty[8] = " 30, 90, -90,0,3, - 1, 4,6 ";  // figure 3's header
  thirty[10] = thirtyCodes;
  twelve[4] = " 4,120,-60,0,2,-1, 10,12 ";  // figure 2's header
  twelve[7] = twelveLengths;
  std::string truncated = FileOf(lines);
  truncated.erase(truncated.rfind(','));  // figure 6's last side length
  truncated += "\n";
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
    ProgramState state(program.services, file.Lines(), file.Name());
    try {
      StopIfNoCatalogue(program.services, &file);
      RunProgram(state);
      ADD_FAILURE() << "no stop";
    } catch (const ProgramExit& exit) {
      EXPECT_EQ(exit.status, 1);
    }
    // Long places run on to the next row, as any text does.
    const std::string shown = program.screen.TextRow(1) + program.screen.TextRow(2);
    EXPECT_EQ(shown.substr(0, broken.stop.size()), broken.stop);
    EXPECT_THAT((shown + program.screen.TextRow(3)), HasSubstr("Hit any key to return to system"));
    EXPECT_EQ(program.errors.str(), "fractales: " + broken.stop + "\n");
  }
}

// On the page the comma is named in the page's language, on the screen in
// its own code page; the file is then no catalogue for any of its users.
TEST(CatalogueFile, ADecimalCommaIsNamedInTheLanguageAsked) {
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
  for (const std::string name : {"missing.txt", "folder.txt"}) {
    const test_support::CommandResult result = RunWithArguments({"--headless", "--catalogue", name}, scratch);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err.rfind("fractales: cannot read the catalogue '" + name + "': ", 0), 0u) << result.err;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1);
  }
}

// A file that breaks one property, and the start of the warning that must
// come of it.
struct BrokenProperty {
  const char* what;
  std::string contents;
  std::string warning;
};

std::vector<BrokenProperty> BrokenProperties() {
  std::vector<std::string> tenOrders = BuiltInLines();
  tenOrders[4] = " 4,120,-60,0,2,-1, 8,10";
  tenOrders[7] = " 380,127,42.2,14.1,4.7,1.56,.52,.17,.058,.019";
  return {
      {"a base model that turns", BuiltInWith(6, " 0,1,0,0"),
       "figure 2, turnCodes 0,1,0,0: the turns after the first add up to 180, not 0"},
      {"passes that do not close", BuiltInWith(0, " 12,-90,90,0,2,-1, 3,5 "),
       "figure 1, repeatLimit 2: 3 passes of the first turn (turn code 0, angle -90) turn -270 degrees in all"},
      {"a side length far from length / span", BuiltInWith(7, " 380,127,80,14.1,4.7,1.56,.52"),
       "figure 2, sideLengths[3] 80: far from sideLengths[2] / span = 127 / 3 = 42.33"},
      {"a show longer than the browser allows", BuiltInWith(16, " 8,-90,90,0,3,-1, 5,5 "),
       "figure 5, stepLimit 5: the step-by-step show draws orders 1 to 6, beyond the orders the order browser "
       "allows (orderCount 5)"},
      {"an order the browser cannot ask for", FileOf(tenOrders),
       "figure 2, orderCount 10: the order browser reads one digit, so it can ask for orders 1 to 9 only"},
      {"a start point off the screen", BuiltInWith(13, " 600, 150,130,330,0"),
       "figure 4, startX,startY 600,150: order 1 reaches x 450 to 650, y 150 to 323.2, partly off the 640 x 480 "
       "screen"},
      {"a thumbnail off the screen", BuiltInWith(21, " 490,360,700,430,1"),
       "figure 6, thumbX,thumbY 700,430: the gallery's thumbnail (order 3) reaches"},
      // Order 3's side is 9 segments of 42.2 x 0.4: it reaches 400 - 151.9 = 248.1, in cell 5.
      {"a thumbnail in another figure's cell", BuiltInWith(21, " 490,360,400,430,1"),
       "figure 6, thumbX,thumbY 400,430: the gallery's thumbnail (order 3) reaches x 248.1 to 400, y 298.4 to 430, out of "
       "its gallery cell (x 427 to 638, y 260 to 477)"},
      // The bump at 120 degrees: ends 1 + 2 cos 120 + 1 = 1 apart.
      {"a base model whose ends are one segment apart", BuiltInWith(20, " 4,120,120,-240,2,-1, 5,7"),
       "figure 6, turnCodes 0,1,3,1: the base model's ends are 1 segment apart: its orders do not shrink"},
      // At 175 degrees: 2 - 2 cos 5 = 0.0076106 apart.
      {"a base model folded almost back", BuiltInWith(20, " 4,120,175,-350,2,-1, 5,7"),
       "figure 6, turnCodes 0,1,3,1: the base model's ends are 0.007611 segments apart: its orders do not shrink"},
      {"items after the sixth figure", FileOf(BuiltInLines()) + "# more\n1,2,\n",
       "after figure 6, left-over items 3: from broken.txt, line 29, item 1 on"},
  };
}

TEST(CatalogueCheck, WarnsOfEachPropertyTheDrawingsRelyOn) {
  for (const BrokenProperty& c : BrokenProperties()) {
    SCOPED_TRACE(c.what);
    const Checked<LoadedCatalogue> load = LoadCatalogueFile(CatalogueFile("broken.txt", c.contents));
    ASSERT_TRUE(load) << load.message();
    const std::vector<std::string> warnings = CatalogueWarnings(*load);
    const bool found = std::any_of(warnings.begin(), warnings.end(), [&](const std::string& warning) {
      return warning.rfind(c.warning, 0) == 0;
    });
    std::string all;
    for (const std::string& warning : warnings) all += warning + "\n";
    EXPECT_TRUE(found) << all;
  }
}

// Figure 6 (lines 20 to 23) with its header, positions or a list changed;
// an empty text leaves the line out.
std::string SixthWith(const std::string& header, const std::string& positions = " 490,360,610,430,1",
                      const std::string& codes = " 0,1,3,1", const std::string& lengths = " 380,127,42.2,14.1,4.7,1.56,.52") {
  std::vector<std::string> lines = BuiltInLines();
  lines[20] = header, lines[21] = positions, lines[22] = codes, lines[23] = lengths;
  return FileOf(lines);
}

std::vector<BrokenProperty> UndrawableValues() {
  return {
      {"a thumbnail of order 0", SixthWith(" 4,120,60,-120,2,-1, 5,7", " 490,360,610,430,-2"),
       "figure 6, thumbDepth -2: the gallery's thumbnail would be order 0 (thumbDepth + 2), but the figure has "
       "orders 1 to 7, so its cell stays empty"},
      {"a thumbnail of order 10", SixthWith(" 4,120,60,-120,2,-1, 5,7", " 490,360,610,430,8"),
       "figure 6, thumbDepth 8: the gallery's thumbnail would be order 10"},
      {"a thumbnail of order 52", SixthWith(" 4,120,60,-120,2,-1, 5,7", " 490,360,610,430,50"),
       "figure 6, thumbDepth 50: the gallery's thumbnail would be order 52"},
      {"a base model of no segments", SixthWith(" 0,120,60,-120,2,-1, 5,7", " 490,360,610,430,1", ""),
       "figure 6, segmentCount 0: a base model needs at least 2 segments"},
      {"a base model of one segment", SixthWith(" 1,120,60,-120,2,-1, 5,7", " 490,360,610,430,1", " 0"),
       "figure 6, segmentCount 1: a base model needs at least 2 segments"},
      {"the lowest segment count", SixthWith(" -32768,120,60,-120,2,-1, 5,7", " 490,360,610,430,1", ""),
       "figure 6, segmentCount -32768: a base model needs at least 2 segments"},
      {"a polygon of no sides", SixthWith(" 4,120,60,-120,-1,-1, 5,7"),
       "figure 6, repeatLimit -1: the polygon has no sides"},
      {"a polygon of one side", SixthWith(" 4,120,60,-120,0,-1, 5,7"),
       "figure 6, repeatLimit 0: the polygon has one side only"},
      {"a show of no orders", SixthWith(" 4,120,60,-120,2,-1, -1,7"),
       "figure 6, stepLimit -1: the step-by-step show draws orders 1 to stepLimit + 1, so it draws none"},
      {"no orders at all", SixthWith(" 4,120,60,-120,2,-1, -1,0", " 490,360,610,430,-1", " 0,1,3,1", ""),
       "figure 6, orderCount 0: the figure has no order to draw"},
      {"a side of no length", SixthWith(" 4,120,60,-120,2,-1, 5,7", " 490,360,610,430,1", " 0,1,3,1",
                                        " 380,127,42.2,0,4.7,1.56,.52"),
       "figure 6, sideLengths[4] 0: order 4 has segments of no length"},
      {"a turn code that is none", SixthWith(" 4,120,60,-120,2,-1, 5,7", " 490,360,610,430,1", " 0,1,7,1"),
       "figure 6, turnCodes[2] 7: the codes are 0, 1, 2 and 3"},
      {"a thumbnail that takes for ever", SixthWith(" 4,120,60,-120,2,-1, 5,9", " 490,360,610,430,7", " 0,1,3,1",
                                                    " 380,127,42.2,14.1,4.7,1.56,.52,.17,.058"),
       "figure 6, thumbDepth 7: the gallery's thumbnail, order 9, takes 196608 segments"},
      // The span of an 80 degree bump is 2 + 2 cos 80 = 2.347, not 3: 22% off, and 1% is the bound.
      {"an 80 degree bump with the lengths of a 60 degree one", SixthWith(" 4,120,80,-160,2,-1, 5,7"),
       "figure 6, sideLengths[2] 127: far from sideLengths[1] / span = 380 / 2.347 = 161.9"},
      {"a length 2% off", SixthWith(" 4,120,60,-120,2,-1, 5,7", " 490,360,610,430,1", " 0,1,3,1",
                                    " 380,129,42.2,14.1,4.7,1.56,.52"),
       "figure 6, sideLengths[2] 129: far from sideLengths[1] / span = 380 / 3 = 126.7"},
  };
}

TEST(CatalogueCheck, WarnsOfEachValueThatCannotBeDrawn) {
  for (const BrokenProperty& c : UndrawableValues()) {
    SCOPED_TRACE(c.what);
    const CatalogueFile file("broken.txt", c.contents);
    const Checked<LoadedCatalogue> load = LoadCatalogueFile(file);
    ASSERT_TRUE(load) << load.message();
    ASSERT_EQ(load->itemsLeftOver, 0);
    EXPECT_EQ(CatalogueSlip(file, AttemptLoad(file)), std::nullopt);
    const std::vector<std::string> warnings = CatalogueWarnings(*load);
    std::string all;
    for (const std::string& warning : warnings) all += warning + "\n";
    EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(),
                            [&](const std::string& warning) { return warning.rfind(c.warning, 0) == 0; }))
        << all;
  }
}

// Every warning in every language's words: as many as in English, each its
// own (no English sentence left, no blank left unfilled), the file's field
// and value as the file has them; and two read in Spanish as a class would.
TEST(CatalogueCheck, WarningsAreInTheLanguageAsked) {
  std::vector<BrokenProperty> cases = BrokenProperties();
  for (BrokenProperty& c : UndrawableValues()) cases.push_back(std::move(c));
  for (const BrokenProperty& c : cases) {
    SCOPED_TRACE(c.what);
    const Checked<LoadedCatalogue> load = LoadCatalogueFile(CatalogueFile("broken.txt", c.contents));
    ASSERT_TRUE(load) << load.message();
    const std::vector<std::string> english = CatalogueWarnings(*load, Language::kEnglish);
    ASSERT_FALSE(english.empty());
    // What the English warning says after its figure, field and value.
    const std::string said = c.warning.substr(c.warning.find(": ") + 2);
    for (const Language language : Languages()) {
      if (language == Language::kEnglish) continue;
      SCOPED_TRACE(std::string(CodeOf(language)));
      const std::vector<std::string> warnings = CatalogueWarnings(*load, language);
      ASSERT_EQ(warnings.size(), english.size());
      for (std::size_t i = 0; i < warnings.size(); ++i) {
        EXPECT_NE(warnings[i], english[i]);
        EXPECT_EQ(warnings[i].find_first_of("{}"), std::string::npos) << warnings[i];
        EXPECT_THAT(warnings[i], Not(HasSubstr(said.substr(0, 24))));
        for (const char* word : {" the ", " from ", " order ", " apart", " reaches ", " to draw", "far from"}) {
          EXPECT_THAT(warnings[i], Not(HasSubstr(word))) << word << " in " << warnings[i];
        }
      }
    }
  }
  const Checked<LoadedCatalogue> turning = LoadCatalogueFile(CatalogueFile("t.txt", BuiltInWith(6, " 0,1,0,0")));
  EXPECT_EQ(CatalogueWarnings(*turning, Language::kSpanish).at(0),
            "figura 2, turnCodes 0,1,0,0: los giros tras el primero suman 180, no 0, así que cada copia del modelo "
            "base tuerce el resto del dibujo");
  const Checked<LoadedCatalogue> bump = LoadCatalogueFile(CatalogueFile("b.txt", SixthWith(" 4,120,80,-160,2,-1, 5,7")));
  EXPECT_EQ(CatalogueWarnings(*bump, Language::kSpanish).at(0),
            "figura 6, sideLengths[2] 127: lejos de sideLengths[1] / alcance = 380 / 2.347 = 161.9");
}

TEST(CatalogueCheck, FigureFoursLargerOrderSixIsAcceptedOnlyAsBuiltIn) {
  const Checked<LoadedCatalogue> builtIn = LoadCatalogueFile(CatalogueFile("built-in.txt", FileOf(BuiltInLines())));
  EXPECT_EQ(CatalogueWarnings(*builtIn), std::vector<std::string>{});
  // The same length on another figure, or on figure 4 moved elsewhere, is far.
  const Checked<LoadedCatalogue> moved = LoadCatalogueFile(CatalogueFile("moved.txt", BuiltInWith(13, " 351, 150,130,330,0")));
  const std::vector<std::string> warnings = CatalogueWarnings(*moved);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].rfind("figure 4, sideLengths[6] 0.5: far from sideLengths[5] / span = 1.23 / 3 = 0.41", 0), 0u)
      << warnings[0];
}

// A hand-written file with a slip, and what `catalogue --check` names.
struct Slip {
  const char* what;
  std::string contents;
  std::string message;
};

TEST(CatalogueCheck, NamesADecimalCommaAndACountThatDoesNotMatchItsLine) {
  const Slip slips[] = {
      {"decimal commas, as the Spanish sheet prints", BuiltInWith(23, " 380,126,67,42,22,14,07,4,69,1,56,0,52"),
       "Decimal comma in broken.txt, line " + Line(23) + ", item 2: 126,67: write 126.67; commas separate the numbers"},
      {"one decimal comma", BuiltInWith(7, " 380,127,42,2,14.1,4.7,1.56,.52"),
       "Decimal comma in broken.txt, line " + Line(7) + ", item 3: 42,2: write 42.2; commas separate the numbers"},
      {"a decimal comma in the last length", BuiltInWith(19, " 250,62.5,15.65,3.91,0,97"),
       "Decimal comma in broken.txt, line " + Line(19) + ", item 5: 0,97: write 0.97; commas separate the numbers"},
      {"a segment count too large", BuiltInWith(20, " 5,120,60,-120,2,-1, 5,7"),
       "Count mismatch in broken.txt, line " + Line(20) + ": figure 6 has segmentCount 5, but its turn codes on line " +
           Line(22) + " are 4"},
      {"a segment count too small", BuiltInWith(8, " 4, 90, -90,0,3, - 1, 4,6 "),
       "Count mismatch in broken.txt, line " + Line(8) + ": figure 3 has segmentCount 4, but its turn codes on line " +
           Line(10) + " are 5"},
      {"an order count too large", BuiltInWith(0, " 12,-90,90,0,3,-1, 3,6 "),
       "Count mismatch in broken.txt, line " + Line(0) + ": figure 1 has orderCount 6, but its side lengths on line " +
           Line(3) + " are 5"},
      {"a header one short", BuiltInWith(12, " 7, -60,120,-60,5, -1, 4"),
       "Count mismatch in broken.txt, line " + Line(12) + ": figure 4's header on line " + Line(12) +
           " has 7 items, not 8"},
  };
  for (const Slip& slip : slips) {
    SCOPED_TRACE(slip.what);
    const ScratchFolder scratch("catalogue-slip");
    WriteFile(scratch / "broken.txt", slip.contents);
    const test_support::CommandResult result = RunWithArguments({"catalogue", "--check", "broken.txt"}, scratch);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "fractales: " + slip.message + "\n");
    EXPECT_EQ(result.out, "");
  }
  // Files without a slip: the built-in one, and one whose figures after
  // the first all stand on one line.
  std::string runOn = FileOf(BuiltInLines());
  std::replace(runOn.begin() + static_cast<std::ptrdiff_t>(runOn.find("\n 4,120")), runOn.end(), '\n', ',');
  runOn.back() = '\n';
  for (const std::string& contents : {FileOf(BuiltInLines()), runOn}) {
    const CatalogueFile file("fine.txt", contents);
    const AttemptedLoad attempt = AttemptLoad(file);
    ASSERT_FALSE(attempt.stop) << *attempt.stop;
    EXPECT_EQ(CatalogueSlip(file, attempt), std::nullopt);
  }
}

TEST(CatalogueCheck, SaysWhatItFoundWithStatusZero) {
  const ScratchFolder scratch("catalogue-check");
  WriteFile(scratch / "turns.txt", BuiltInWith(6, " 0,1,0,0"));
  const test_support::CommandResult result = RunWithArguments({"catalogue", "--check", "turns.txt"}, scratch);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out.rfind("turns.txt: warning: figure 2, turnCodes 0,1,0,0: ", 0), 0u) << result.out;
  EXPECT_THAT(result.out, HasSubstr("\nturns.txt: six figures loaded from 154 items, ")) << result.out;
  // In the words of --lang, given before the command or after it.
  for (const std::vector<std::string>& asked : {std::vector<std::string>{"catalogue", "--check", "turns.txt", "--lang", "es"},
                                                std::vector<std::string>{"--lang", "es", "catalogue", "--check", "turns.txt"}}) {
    const test_support::CommandResult spanish = RunWithArguments(asked, scratch);
    EXPECT_EQ(spanish.status, 0);
    EXPECT_EQ(spanish.out.rfind("turns.txt: aviso: figura 2, turnCodes 0,1,0,0: los giros tras el primero suman 180", 0), 0u)
        << spanish.out;
    EXPECT_THAT(spanish.out, HasSubstr("\nturns.txt: seis figuras cargadas de 154 datos, ")) << spanish.out;
  }
}

// Figure 1 made enormous: a base model of 21 segments, orders 1 to
// `orders`, and its thumbnail at the last (4 x 21^(orders - 1) segments).
// Orders to 7 are hours of drawing, the most a catalogue may ask for; to 10,
// years, which loading refuses.
std::string HugeCatalogue(int orders = 7) {
  std::vector<std::string> lines = BuiltInLines();
  lines[0] = " 21,-90,90,0,3,-1, " + std::to_string(orders - 1) + "," + std::to_string(orders);
  lines[1] = " 490, 90,180,80," + std::to_string(orders - 2);
  lines[2] = " 0,1,0,0,2,1,1,0,2,2,2,2,2,1,0,0,2,1,1,0,2";
  const std::vector<std::string> lengths = {"350", "35", "3.5", ".35", ".035", ".0035", ".00035", ".000035", ".0000035", ".00000035"};
  lines[3].clear();
  for (int order = 0; order < orders; ++order) lines[3] += (order > 0 ? "," : " ") + lengths[static_cast<std::size_t>(order)];
  return FileOf(lines);
}

TEST(CatalogueFile, AFigureOfYearsOfDrawingIsRefusedWhenLoadedNamingItsField) {
  const ScratchFolder scratch("catalogue-years");
  WriteFile(scratch / "years.txt", HugeCatalogue(10));
  // 4 x 21^9 at order 10 alone; the show, orders 1 to 9, 4 (21^9 - 1) / 20.
  const std::int64_t order10 = 4 * 794280046581LL, show = 4 * (794280046581LL - 1) / 20;
  const Checked<LoadedCatalogue> load = LoadCatalogueFile(CatalogueFile("years.txt", HugeCatalogue(10)));
  ASSERT_FALSE(load);
  EXPECT_EQ(load.message(), "years.txt: figure 1, stepLimit 9: the step-by-step show (orders 1 to 10) would draw " +
                                std::to_string(show + order10) + " segments, more than the 2147483648 a drawing may take");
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
  thumbnail.replace(thumbnail.find(" 21,-90,90,0,3,-1, 9,10"), 23, " 21,-90,90,0,3,-1, 2,10");
  const Checked<LoadedCatalogue> byThumbnail = LoadCatalogueFile(CatalogueFile("t.txt", thumbnail));
  ASSERT_FALSE(byThumbnail);
  EXPECT_EQ(byThumbnail.message().rfind("t.txt: figure 1, thumbDepth 8: the gallery's thumbnail (order 10) would draw " +
                                            std::to_string(order10) + " segments",
                                        0),
            0u)
      << byThumbnail.message();
  std::string order = thumbnail;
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
  EXPECT_EQ(session->Run().end, RunEnd::kScriptUsedUp);
  EXPECT_LT(session->Screen().DrawLineCount(), 100000u);
  EXPECT_EQ(session->Screen().TextRow(30).find("Pulsa 'F' para acabar."), 55u);

  const ScratchFolder scratch("catalogue-huge");
  WriteFile(scratch / "huge.txt", HugeCatalogue());
  const test_support::CommandResult refused = RunWithArguments(
      {"render", "--catalogue", "huge.txt", "--figure", "1", "--orders", "6-7", "--out", "huge.png"}, scratch);
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.err, "fractales: figure 1 at orders 6-7 takes " + std::to_string(4 * (4084101LL + 85766121LL)) +
                             " segments; render draws at most 2000000\n");
  EXPECT_EQ(test_support::NamesIn(scratch), std::vector<std::string>{"huge.txt"});
  const test_support::CommandResult listed = RunWithArguments({"render", "--list", "--catalogue", "huge.txt"}, scratch);
  EXPECT_EQ(listed.status, 0);
  EXPECT_THAT(listed.out, HasSubstr(std::to_string(4 * 85766121LL))) << listed.out;
  const test_support::CommandResult checked = RunWithArguments({"catalogue", "--check", "huge.txt"}, scratch);
  EXPECT_EQ(checked.status, 0) << checked.err;
  // The lesson's exports measure what can be drawn and refuse or leave out the rest.
  const test_support::CommandResult table =
      RunWithArguments({"render", "--table", "--figure", "1", "--catalogue", "huge.txt"}, scratch);
  EXPECT_EQ(table.status, 0) << table.err;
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
  EXPECT_EQ(test_support::NamesIn(scratch), std::vector<std::string>{"huge.txt"});
}

}  // namespace
}  // namespace fractales
