// `fractales catalogue --check`: the warnings of each property the drawings
// rely on and of each value that cannot be drawn, in the language asked, the
// slips of a hand-written file, and what it says it found.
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

// A file that breaks one property, and the start of the warning that must
// come of it.
struct BrokenProperty {
  // Names the case in the failure trace, so that one bad row can be told from the others in its
  // loop.
  const char* what;
  // The whole text of the catalogue file, not just the changed line. It has to load, as the tests
  // assert a good load before they ask for warnings.
  std::string contents;
  // Only the beginning has to match, so a row may stop early, as "...thumbnail (order 3) reaches"
  // does. It starts at "figure N", since CatalogueWarnings puts no file name in front; the command
  // adds that.
  std::string warning;
};

// Rows for files that load but break something the drawings count on. They start from the built-in
// lines, and the first number given to BuiltInWith is an index from 0 into those lines, not a line
// number of the file. The last row adds "1,2,", which makes 3 left-over items, because the comma
// at the end opens an empty third one.
std::vector<BrokenProperty> BrokenProperties() {
  std::vector<std::string> tenOrders = BuiltInLines();
  // The header asks for ten orders, so the lengths at index 7 must be ten as well. Changing one
  // without the other would give a file whose count does not match its list, and not the one-digit
  // limit of the order browser that this row is about.
  tenOrders[4] = " 4,120,-60,0,2,-1, 8,10";
  tenOrders[7] = " 380,127,42.2,14.1,4.7,1.56,.52,.17,.058,.019";
  // Expected numbers can be worked out from the changed line. A repeatLimit of 2 means 3 passes,
  // and 3 x -90 = -270. For the start point at 600,150, order 1 spans x 450 to 650, a side of 200,
  // and its triangle is 200 x sin 60 = 173.2 high, so y ends at 150 + 173.2 = 323.2.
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

// Loads each file and looks for its warning among those given. The words expected are English, and
// no language is passed here.
TEST(CatalogueCheck, WarnsOfEachPropertyTheDrawingsRelyOn) {
  for (const BrokenProperty& c : BrokenProperties()) {
    SCOPED_TRACE(c.what);
    // The name matters as well as the contents: the warning of left-over items quotes "broken.txt"
    // with a line and an item.
    const Checked<LoadedCatalogue> load = LoadCatalogueFile(CatalogueFile("broken.txt", c.contents));
    ASSERT_TRUE(load) << load.message();
    const std::vector<std::string> warnings = CatalogueWarnings(*load);
    // One match is enough, because a single change can upset more than one property: a
    // sideLengths[3] of 80 is far from 127 / 3, and it also leaves the next length, 14.1, far from
    // 80 / 3 = 26.67.
    const bool found = std::any_of(warnings.begin(), warnings.end(), [&](const std::string& warning) {
      // A search from the end limited to position 0 finds the text only at the very start, so this
      // asks whether the warning begins with it.
      return warning.rfind(c.warning, 0) == 0;
    });
    // Joined only to be printed on a failure, where it shows which warnings came instead.
    std::string all;
    for (const std::string& warning : warnings) all += warning + "\n";
    EXPECT_TRUE(found) << all;
  }
}

// Figure 6 (lines 20 to 23) with its header, positions or a list changed;
// an empty text leaves the line out.
std::string SixthWith(const std::string& header, const std::string& positions = " 490,360,610,430,1",
                      const std::string& codes = " 0,1,3,1", const std::string& lengths = " 380,127,42.2,14.1,4.7,1.56,.52") {
  // Figures 1 to 5 stay as built in, and the built-in file gives no warnings, so what is warned of
  // comes from the change to figure 6.
  std::vector<std::string> lines = BuiltInLines();
  lines[20] = header, lines[21] = positions, lines[22] = codes, lines[23] = lengths;
  return FileOf(lines);
}

// Rows whose values can be read but not drawn. A row that changes a count changes its list too:
// segmentCount 1 comes with one turn code, orderCount 0 with no lengths, orderCount 9 with nine.
// Otherwise the items would no longer fit the header, and the test's checks for left-over items
// and slips would fail first.
std::vector<BrokenProperty> UndrawableValues() {
  // A thumbnail's order is thumbDepth + 2, so -2 gives order 0 and 8 gives order 10. The slow one
  // has thumbDepth 7, order 9: 3 sides of 4 segments, each replaced by 4 at every further order,
  // make 3 x 4^8 = 196608 segments.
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
    // Kept in a variable because the same file is loaded here and then tried again for a slip.
    const CatalogueFile file("broken.txt", c.contents);
    const Checked<LoadedCatalogue> load = LoadCatalogueFile(file);
    ASSERT_TRUE(load) << load.message();
    // Shows that the header's counts still agree with the lists, so the warning looked for is
    // about the value and not about items that slid into another field.
    ASSERT_EQ(load->itemsLeftOver, 0);
    // A value that cannot be drawn is not a slip: a slip ends the command with status 1, while a
    // warning leaves it at 0.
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
  // The list returned lives until the loop ends, so its rows can be moved out rather than copied.
  for (BrokenProperty& c : UndrawableValues()) cases.push_back(std::move(c));
  for (const BrokenProperty& c : cases) {
    SCOPED_TRACE(c.what);
    const Checked<LoadedCatalogue> load = LoadCatalogueFile(CatalogueFile("broken.txt", c.contents));
    ASSERT_TRUE(load) << load.message();
    const std::vector<std::string> english = CatalogueWarnings(*load, Language::kEnglish);
    // With no English warnings the comparisons below would run over nothing and pass.
    ASSERT_FALSE(english.empty());
    // What the English warning says after its figure, field and value.
    const std::string said = c.warning.substr(c.warning.find(": ") + 2);
    for (const Language language : Languages()) {
      if (language == Language::kEnglish) continue;
      SCOPED_TRACE(std::string(CodeOf(language)));
      const std::vector<std::string> warnings = CatalogueWarnings(*load, language);
      // Must stop the test on a difference, since the loop reads both lists by the same index.
      // That pairing also relies on the warnings coming in the same order in each language.
      ASSERT_EQ(warnings.size(), english.size());
      for (std::size_t i = 0; i < warnings.size(); ++i) {
        EXPECT_NE(warnings[i], english[i]);
        // A brace left in the text would be a blank of the sentence that was not filled in.
        EXPECT_EQ(warnings[i].find_first_of("{}"), std::string::npos) << warnings[i];
        EXPECT_THAT(warnings[i], Not(HasSubstr(said.substr(0, 24))));
        // The spaces around the words keep field names out of it: " order " does not match
        // "orderCount", which stays as it is in each language.
        for (const char* word : {" the ", " from ", " order ", " apart", " reaches ", " to draw", "far from"}) {
          EXPECT_THAT(warnings[i], Not(HasSubstr(word))) << word << " in " << warnings[i];
        }
      }
    }
  }
  // Figure 2's turn codes 0 and 1 stand for 120 and -60 degrees, so the turns after the first are
  // -60 + 120 + 120 = 180.
  const Checked<LoadedCatalogue> turning = LoadCatalogueFile(CatalogueFile("t.txt", BuiltInWith(6, " 0,1,0,0")));
  EXPECT_EQ(CatalogueWarnings(*turning, Language::kSpanish).at(0),
            "figura 2, turnCodes 0,1,0,0: los giros tras el primero suman 180, no 0, así que cada copia del modelo "
            "base tuerce el resto del dibujo");
  // The bump's angles change together, 80 - 160 + 80 = 0, so the base model still does not turn
  // and the first warning is the one about lengths.
  const Checked<LoadedCatalogue> bump = LoadCatalogueFile(CatalogueFile("b.txt", SixthWith(" 4,120,80,-160,2,-1, 5,7")));
  EXPECT_EQ(CatalogueWarnings(*bump, Language::kSpanish).at(0),
            "figura 6, sideLengths[2] 127: lejos de sideLengths[1] / alcance = 380 / 2.347 = 161.9");
}

TEST(CatalogueCheck, FigureFoursLargerOrderSixIsAcceptedOnlyAsBuiltIn) {
  // The built-in figure 4 has a sixth length of 0.5 where 1.23 / 3 gives 0.41, about 22% more, and
  // still no warning may come. This is also the ground for the other tests: an unchanged file is
  // silent.
  const Checked<LoadedCatalogue> builtIn = LoadCatalogueFile(CatalogueFile("built-in.txt", FileOf(BuiltInLines())));
  EXPECT_EQ(CatalogueWarnings(*builtIn), std::vector<std::string>{});
  // The same length on another figure, or on figure 4 moved elsewhere, is far.
  const Checked<LoadedCatalogue> moved = LoadCatalogueFile(CatalogueFile("moved.txt", BuiltInWith(13, " 351, 150,130,330,0")));
  const std::vector<std::string> warnings = CatalogueWarnings(*moved);
  // Exactly one: the move to startX 351 brings back the warning about the length and adds none of
  // its own, such as one for leaving the screen.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].rfind("figure 4, sideLengths[6] 0.5: far from sideLengths[5] / span = 1.23 / 3 = 0.41", 0), 0u)
      << warnings[0];
}

// A hand-written file with a slip, and what `catalogue --check` names.
struct Slip {
  const char* what;
  std::string contents;
  // Without the "fractales: " in front and the line end, which the comparison adds.
  std::string message;
};

TEST(CatalogueCheck, NamesADecimalCommaAndACountThatDoesNotMatchItsLine) {
  // Items are counted from 1 on their line, and the item named is the one before the stray comma:
  // in "380,127,42,2" that is item 3. Where a line has several, only the first is reported. For a
  // count that disagrees, the line named first is the header's, followed by the line of the list
  // it was held against.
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
    // A new folder for each row, so no file is left over from the row before.
    const ScratchFolder scratch("catalogue-slip");
    WriteFile(scratch / "broken.txt", slip.contents);
    const test_support::CommandResult result = RunWithArguments({"catalogue", "--check", "broken.txt"}, scratch);
    EXPECT_EQ(result.status, 1);
    // The whole of the error output is compared, so a slip gives one message and nothing after it.
    EXPECT_EQ(result.err, "fractales: " + slip.message + "\n");
    EXPECT_EQ(result.out, "");
  }
  // Files without a slip: the built-in one, and one whose figures after
  // the first all stand on one line.
  std::string runOn = FileOf(BuiltInLines());
  // The first "\n 4,120" is where figure 2's header starts; figure 6's begins the same way but
  // comes later. Each line end from there on becomes a comma, so figures 2 to 6 follow on from
  // figure 1's side lengths. That line then has many more items than orderCount says, which must
  // not be taken for a slip.
  std::replace(runOn.begin() + static_cast<std::ptrdiff_t>(runOn.find("\n 4,120")), runOn.end(), '\n', ',');
  // The last line end was turned into a comma too; left so, it would open one more, empty item.
  runOn.back() = '\n';
  for (const std::string& contents : {FileOf(BuiltInLines()), runOn}) {
    const CatalogueFile file("fine.txt", contents);
    const AttemptedLoad attempt = AttemptLoad(file);
    // The message is only put together when the check fails, which is when there is a stop to
    // read.
    ASSERT_FALSE(attempt.stop) << *attempt.stop;
    EXPECT_EQ(CatalogueSlip(file, attempt), std::nullopt);
  }
}

TEST(CatalogueCheck, SaysWhatItFoundWithStatusZero) {
  const ScratchFolder scratch("catalogue-check");
  WriteFile(scratch / "turns.txt", BuiltInWith(6, " 0,1,0,0"));
  const test_support::CommandResult result = RunWithArguments({"catalogue", "--check", "turns.txt"}, scratch);
  // Warnings are findings, not failures: they go to standard output, and the status stays 0 with
  // nothing on the error output.
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out.rfind("turns.txt: warning: figure 2, turnCodes 0,1,0,0: ", 0), 0u) << result.out;
  // The line end in front ties the summary to the start of a line of its own, after the warning.
  // Changing a turn code leaves the number of items as it was.
  EXPECT_THAT(result.out, HasSubstr("\nturns.txt: six figures loaded from 154 items, ")) << result.out;
  // In the words of --lang, given before the command or after it.
  for (const std::vector<std::string>& asked : {std::vector<std::string>{"catalogue", "--check", "turns.txt", "--lang", "es"},
                                                std::vector<std::string>{"--lang", "es", "catalogue", "--check", "turns.txt"}}) {
    // Both orders of the arguments must give Spanish for the warning and for the summary line.
    const test_support::CommandResult spanish = RunWithArguments(asked, scratch);
    EXPECT_EQ(spanish.status, 0);
    EXPECT_EQ(spanish.out.rfind("turns.txt: aviso: figura 2, turnCodes 0,1,0,0: los giros tras el primero suman 180", 0), 0u)
        << spanish.out;
    EXPECT_THAT(spanish.out, HasSubstr("\nturns.txt: seis figuras cargadas de 154 datos, ")) << spanish.out;
  }
}

}  // namespace
}  // namespace fractales
