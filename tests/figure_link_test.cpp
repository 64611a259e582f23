// The figure link (a design in a short address, read one way wherever it is
// given), catalogue files written from records, and the catalogue command's
// link and completion.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "lesson/catalogues/catalogue_writer.h"
#include "lesson/design/figure_design.h"
#include "lesson/design/figure_link.h"
#include "lesson/tracing/loaded_catalogue.h"
#include "program/catalogue/catalogue_file.h"
#include "program/catalogue/catalogue_text.h"
#include "render_test_support.h"

namespace fractales {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Checks that a figure design survives being turned into text and read back, first as a link value
// and then as a catalogue file. The link tests call the library directly, feeding what
// FigureLinkValue writes, whole or damaged, to ParseFigureLink. The command tests run the
// catalogue command in a scratch folder, where one run's output is saved as a file for the next
// run to check or complete. The bump below is the sample design most steps share: its link goes
// in, and DesignedCatalogue of the same bump gives the records expected back.
const FigureDesign kEightyDegreeBump{6, 3, 80, -160, {0, 1, 3, 1}};

TEST(FigureLink, ADesignTravelsWholeInAShortAddress) {
  // The second design stretches the address: 21 turn codes, two-digit sides and a full turn each
  // way. The third has a negative first angle and a zero, so sign and zero must both survive the
  // trip.
  const FigureDesign designs[] = {
      kEightyDegreeBump,
      {1, 12, -360, 360, std::vector<int>(21, 3)},
      {4, 7, -45, 0, {0, 2, 1, 2}},
  };
  for (const FigureDesign& design : designs) {
    const std::string value = FigureLinkValue(design);
    // The limit covers the 8 characters of "?figure=" as well, which leaves at most 192 for the
    // value itself.
    EXPECT_LE(value.size() + std::string("?figure=").size(), 200u) << value;
    for (const std::string& link : {value, "?figure=" + value, "https://school.example/fractales/?speed=max&figure=" +
                                                                    value + "&lang=en#top"}) {
      const Checked<FigureDesign> parsed = ParseFigureLink(link);
      // ASSERT rather than EXPECT, because the lines after it dereference the parsed design, which
      // is there only on success.
      ASSERT_TRUE(parsed) << parsed.message();
      EXPECT_EQ(parsed->figure, design.figure);
      EXPECT_EQ(parsed->sides, design.sides);
      EXPECT_EQ(parsed->angle1, design.angle1);
      EXPECT_EQ(parsed->angle3, design.angle3);
      EXPECT_EQ(parsed->codes, design.codes);
    }
  }
  // Searching back from position 0 makes rfind a starts-with test. The prefix fixes the order of
  // the fields: a leading 1, figure 6, 3 sides, the angles 80 and -160, then the codes {0, 1, 3,
  // 1} run together as 0131. Links already handed out depend on this layout.
  EXPECT_EQ(FigureLinkValue(kEightyDegreeBump).rfind("1.6.3.80.-160.0131.", 0), 0u);
}

TEST(FigureLink, ALinkCutShortOrChangedIsRefusedWhole) {
  const std::string value = FigureLinkValue(kEightyDegreeBump);
  int refused = 0, tried = 0;
  for (std::size_t at = 0; at < value.size(); ++at) {
    // Each position is tried with these 17 characters, which include the field separator and the
    // minus sign, so a change can split, join or negate fields as well as alter a digit.
    for (const char c : std::string("0123456789.-abcfx")) {
      if (c == value[at]) continue;
      std::string changed = value;
      changed[at] = c;
      ++tried;
      const Checked<FigureDesign> parsed = ParseFigureLink(changed);
      if (!parsed) {
        ++refused;
        EXPECT_THAT(parsed.message(), HasSubstr("the figure link"));
      }
    }
  }
  // One accepted change fails the test. Turning 80 into 81 still spells a number, so a reader that
  // checked only the syntax would not pass.
  EXPECT_EQ(refused, tried) << "every one-character change is caught";
  // Runs from the empty string to the value less its last character; the whole value is left out
  // because it is valid.
  for (std::size_t length = 0; length < value.size(); ++length) {
    EXPECT_FALSE(ParseFigureLink(value.substr(0, length))) << value.substr(0, length);
  }
  // The same fields behind a leading 2 must be refused for that 2, with advice about a newer
  // program, and not as a damaged link.
  const Checked<FigureDesign> newer = ParseFigureLink("2.6.3.80.-160.0131.000000");
  ASSERT_FALSE(newer);
  EXPECT_THAT(newer.message(), HasSubstr("newer fractales"));
  // The byte 0x1b starts terminal control sequences, so a refusal must not echo it raw, and 5000
  // of them must not lengthen the message.
  const Checked<FigureDesign> noise = ParseFigureLink(std::string(5000, '\x1b'));
  ASSERT_FALSE(noise);
  EXPECT_LT(noise.message().size(), 160u);
  EXPECT_THAT(noise.message(), Not(HasSubstr("\x1b")));
}

// The page hands the lesson its whole query, the command line what was
// pasted: one reading of both, the last figure= taken, percent-encoding
// decoded once, the fragment left out.
TEST(FigureLink, AnAddressIsReadOneWayWhereverItIsGiven) {
  const std::string valid = FigureLinkValue(kEightyDegreeBump);
  std::string encoded;
  // Writes each dot as %2E and keeps the other characters, so the encoded value holds no literal
  // separator and reads correctly only after decoding.
  for (const char c : valid) encoded += c == '.' ? std::string("%2E") : std::string(1, c);
  struct Case {
    std::string link;
    const char* refusal;  // the start of the refusal, or nullptr when the bump is read
  };
  // The first two cases differ only in order: garbage after a valid value is refused, garbage
  // before it is ignored. A bare "&figure" also counts as the last one, and as empty. Names that
  // merely resemble figure, such as xfigure or figur, are passed over, and an unfinished escape
  // like "%2" stays in the text as it stands.
  const Case cases[] = {
      {"https://x/?figure=" + valid + "&figure=garbage", "the figure link 'garbage' is cut short"},
      {"https://x/?figure=garbage&figure=" + valid, nullptr},
      {"?figure=" + encoded, nullptr},
      {encoded, nullptr},
      {"?figure=" + valid + "#top", nullptr},
      {"?q=1#&figure=" + valid, "the address '?q=1#&figure="},
      {"?lang=en&figure=" + valid + "&figure", "the figure link is empty"},
      {"?lang=en&figures=1&xfigure=2&figure=" + valid + "&figur=3", nullptr},
      {"?figure=" + valid.substr(0, 5) + "%2", "the figure link '1.6.3%2' is cut short"},
      {"", "the figure link is empty; ask for the whole link again"},
      {"?figure=", "the figure link is empty; ask for the whole link again"},
      {"?speed=max&figure=&lang=en", "the figure link is empty"},
      {"?figure=" + std::string(std::size_t{1} << 20, '.'), "the figure link '......"},
      {std::string(1'000'000, '.'), "the figure link '......"},
      {"?figure=" + std::string(2'000'000, '1'), "the figure link '111111"},
  };
  for (const Case& c : cases) {
    // Failure messages carry only the first 60 characters, since some links run to a million or
    // more.
    const std::string shown = c.link.substr(0, 60);
    const Checked<FigureDesign> parsed = ParseFigureLink(c.link);
    if (c.refusal == nullptr) {
      ASSERT_TRUE(parsed) << shown << ": " << parsed.message();
      EXPECT_EQ(parsed->codes, kEightyDegreeBump.codes) << shown;
      EXPECT_EQ(parsed->angle1, kEightyDegreeBump.angle1) << shown;
      continue;
    }
    ASSERT_FALSE(parsed) << shown;
    EXPECT_EQ(parsed.message().rfind(c.refusal, 0), 0u) << shown << ": " << parsed.message();
    // The bound holds for the longest inputs too, so a refusal may quote only a piece of what it
    // was given.
    EXPECT_LT(parsed.message().size(), 160u) << shown;
  }
}

TEST(CatalogueWriter, AWrittenCatalogueReadsBackAsTheSameRecords) {
  const FigureCatalogue builtIn = BuiltInCatalogue().catalogue;
  const FigureCatalogue designed = DesignedCatalogue(kEightyDegreeBump);
  for (const FigureCatalogue& catalogue : {builtIn, designed}) {
    FigureNotes notes;
    // The line break is the point: if the note's second line were written without its own comment
    // sign, the reader would take it for data.
    notes[3] = "a note\nof two lines";
    const CatalogueFile file("written.txt", CatalogueFileText(catalogue, notes, "# a header\n"));
    const Checked<LoadedCatalogue> loaded = LoadCatalogueFile(file);
    ASSERT_TRUE(loaded) << loaded.message();
    const LoadedCatalogue& load = *loaded;
    EXPECT_EQ(load.itemsLeftOver, 0);
    for (int n = 1; n <= kFigureCount; ++n) {
      const Figure& a = load.catalogue.figures[static_cast<std::size_t>(n)];
      const Figure& b = catalogue.figures[static_cast<std::size_t>(n)];
      EXPECT_EQ(a.turnCodes, b.turnCodes) << n;
      EXPECT_EQ(a.sideLengths, b.sideLengths) << n;
      // The single-number fields are compared as one vector, so a failure prints both rows in full
      // instead of only saying that the records differ.
      EXPECT_EQ(std::vector<int>({a.segmentCount, a.turnAngle0, a.turnAngle1, a.turnAngle3, a.repeatLimit,
                                  a.reservedField, a.stepLimit, a.orderCount, a.startX, a.startY, a.thumbX,
                                  a.thumbY, a.thumbDepth}),
                std::vector<int>({b.segmentCount, b.turnAngle0, b.turnAngle1, b.turnAngle3, b.repeatLimit,
                                  b.reservedField, b.stepLimit, b.orderCount, b.startX, b.startY, b.thumbX,
                                  b.thumbY, b.thumbDepth}))
          << n;
    }
  }
  // The shortest decimal that names the float, with no exponent, a zero before the point and no
  // trailing ".0". The float .52f is really about 0.51999998, yet it must print as 0.52.
  const std::pair<float, std::string> decimals[] = {
      {58.3f, "58.3"}, {.52f, "0.52"}, {0.5f, "0.5"}, {380.0f, "380"}, {0.00000035f, "0.00000035"}, {-2.25f, "-2.25"}};
  for (const auto& [value, text] : decimals) EXPECT_EQ(DecimalText(value), text);
}

// Uses EXPECT and an early return because GoogleTest's ASSERT macros work only in functions
// returning void. A failed load therefore hands back an empty record, and the caller's comparisons
// still run.
LoadedCatalogue LoadedText(const std::string& text) {
  const Checked<LoadedCatalogue> load = LoadCatalogueFile(CatalogueFile("printed.txt", text));
  EXPECT_TRUE(load) << load.message();
  if (!load) return {};
  EXPECT_EQ(load->itemsLeftOver, 0);
  return *load;
}

// Replaces the first occurrence only. The from text must match the printed catalogue character for
// character, because replace cannot start at npos; a change to how the header line is printed has
// to be followed here.
std::string WithSixthHeader(const std::string& builtInFile, const std::string& from, const std::string& to) {
  std::string text = builtInFile;
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos);
  return text.replace(at, from.size(), to);
}

TEST(CatalogueCommand, ALinkPrintsItsCatalogueFileWhichPassesTheCheck) {
  const test_support::ScratchFolder scratch("from-link");
  const std::string link = "https://school.example/fractales/?figure=" + FigureLinkValue(kEightyDegreeBump);
  const test_support::CommandResult printed = test_support::RunWithArguments({"catalogue", "--from-link", link}, scratch);
  ASSERT_EQ(printed.status, 0) << printed.err;
  const LoadedCatalogue load = LoadedText(printed.out);
  const FigureCatalogue designed = DesignedCatalogue(kEightyDegreeBump);
  for (int n = 1; n <= kFigureCount; ++n) {
    EXPECT_TRUE(load.catalogue.figures[static_cast<std::size_t>(n)] == designed.figures[static_cast<std::size_t>(n)]) << n;
  }
  // The bump's span is 1 + 2·cos 80° + 1 = 2.347 segment lengths, covered by 4 segments, hence log
  // 4 / log 2.347.
  EXPECT_THAT(printed.out, HasSubstr("similarity dimension log 4 / log 2.347 = 1.625"));
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the next command reads it.
  std::ofstream(scratch / "bump.txt") << printed.out;
  const test_support::CommandResult checked = test_support::RunWithArguments({"catalogue", "--check", "bump.txt"}, scratch);
  EXPECT_EQ(checked.status, 0);
  EXPECT_EQ(checked.out, "bump.txt: six figures loaded from 156 items, 0 warnings\n");
  std::string edited = link;
  // The value ends the link and is longer than 12 characters, so this change lands inside the
  // value and not in the address before it.
  edited[edited.size() - 12] = '7';
  for (const std::string& broken : {edited, link.substr(0, link.size() - 3), std::string("?figure=")}) {
    const test_support::CommandResult refused = test_support::RunWithArguments({"catalogue", "--from-link", broken}, scratch);
    EXPECT_EQ(refused.status, 1) << broken;
    // A refusal leaves standard output empty, so redirecting it to a file never yields half a
    // catalogue; the reason goes to standard error as a single line.
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err.rfind("fractales: the figure link ", 0), 0u) << refused.err;
    EXPECT_EQ(std::count(refused.err.begin(), refused.err.end(), '\n'), 1);
  }
}

TEST(CatalogueCommand, CompleteMakesAHandWrittenBumpPassWithLengthsShrinkingByTheSpan) {
  const test_support::ScratchFolder scratch("complete");
  const test_support::CommandResult builtIn = test_support::RunWithArguments({"catalogue"}, scratch);
  // Figure 6's bump turned to 80 degrees, its lengths still those of 60.
  std::ofstream(scratch / "bump.txt")
      << WithSixthHeader(builtIn.out, "73: 4,120,60,-120,2,-1, 5,7", "73: 4,120,80,-160,2,-1, 5,7");
  // The order 2 length of 127 is about 380 / 3, right for the 60 degree span of 3. At 80 degrees
  // it should be near 380 / 2.347 = 162, so the check must object.
  const test_support::CommandResult before = test_support::RunWithArguments({"catalogue", "--check", "bump.txt"}, scratch);
  EXPECT_THAT(before.out, HasSubstr("figure 6, sideLengths[2] 127: far from"));
  const test_support::CommandResult completed = test_support::RunWithArguments({"catalogue", "--complete", "bump.txt"}, scratch);
  ASSERT_EQ(completed.status, 0) << completed.err;
  std::ofstream(scratch / "completed.txt") << completed.out;
  const test_support::CommandResult after = test_support::RunWithArguments({"catalogue", "--check", "completed.txt"}, scratch);
  EXPECT_EQ(after.out, "completed.txt: six figures loaded from 156 items, 0 warnings\n");
  const LoadedCatalogue load = LoadedText(completed.out);
  const LoadedCatalogue original = LoadedText(builtIn.out);
  for (int n = 1; n <= 5; ++n) {
    EXPECT_TRUE(load.catalogue.figures[static_cast<std::size_t>(n)] == original.catalogue.figures[static_cast<std::size_t>(n)])
        << "the built-in figure " << n << " as it was";
  }
  const Figure& bump = load.catalogue.figures[6];
  EXPECT_EQ(bump.turnAngle1, 80);
  EXPECT_EQ(bump.turnAngle3, -160);
  // The order 1 length is the anchor: completion keeps 380 and derives the higher orders from it.
  EXPECT_EQ(bump.sideLengths[1], 380.0f);
  // The four segments head 0, 80, -80 and 0 degrees off the side, so their projections add up to 2
  // + 2·cos 80°.
  const double span = 2 + 2 * std::cos(80 * std::numbers::pi / 180);
  // Starts at 2 because each step divides the previous order's length by this one's.
  for (int order = 2; order <= bump.orderCount; ++order) {
    EXPECT_NEAR(bump.sideLengths[static_cast<std::size_t>(order - 1)] / bump.sideLengths[static_cast<std::size_t>(order)],
                span, span * 1e-3)
        << order;
  }
}

// What --complete does not carry over is said at the top of what it prints:
// the file's own comments and any items after the sixth figure. fractales'
// own comments (header, layout, headings) are written again and not counted.
TEST(CatalogueCommand, CompleteSaysWhatOfTheFileItLeavesOut) {
  const test_support::ScratchFolder scratch("complete-notes");
  const std::string builtIn = test_support::RunWithArguments({"catalogue"}, scratch).out;
  struct Case {
    std::string contents;
    std::string note;  // the line at the top, or empty for none
  };
  // The second case puts one comment at the top and an indented one just before figure 6's header,
  // and both count. The last two cases fix the singular and plural wording.
  const Case cases[] = {
      {builtIn, ""},
      {"# my snowflakes\n" + WithSixthHeader(builtIn, "73: 4,120,60,-120,2,-1, 5,7", "  # bent to 80\n73: 4,120,80,-160,2,-1, 5,7"),
       "# Not kept from notes.txt: 2 comment lines of its own.\n"},
      // "1,2," is three items, the last one empty, as the reader reads a line.
      {builtIn + "# spare\n1,2,\n3\n", "# Not kept from notes.txt: 1 comment line of its own and 4 items after figure 6.\n"},
      {builtIn + "7\n", "# Not kept from notes.txt: 1 item after figure 6.\n"},
  };
  for (const Case& c : cases) {
    std::ofstream(scratch / "notes.txt") << c.contents;
    const test_support::CommandResult completed = test_support::RunWithArguments({"catalogue", "--complete", "notes.txt"}, scratch);
    ASSERT_EQ(completed.status, 0) << completed.err;
    const std::size_t at = completed.out.find("# Not kept from");
    if (c.note.empty()) {
      EXPECT_EQ(at, std::string::npos) << completed.out.substr(0, 1200);
    } else {
      // The expected note ends in a line break, so comparing its full length also proves that
      // nothing follows it on the line.
      EXPECT_EQ(completed.out.substr(at, c.note.size()), c.note);
      EXPECT_LT(at, completed.out.find("# Figure 1")) << "at the top";
    }
    std::ofstream(scratch / "completed.txt") << completed.out;
    const test_support::CommandResult checked = test_support::RunWithArguments({"catalogue", "--check", "completed.txt"}, scratch);
    EXPECT_EQ(checked.status, 0) << checked.err;
    // The items after figure 6 must be gone from the completed file, not merely mentioned in the
    // note.
    EXPECT_THAT(checked.out, Not(HasSubstr("left-over")));
  }
}

}  // namespace
}  // namespace fractales
