/*
 * Checks how lines of comma-separated text become numbers, and how those numbers become figure
 * records. The reader tests build an ItemReader over their own lines through ReaderOver. The
 * loading tests run LoadCatalogue on a program state, whose reader keeps its position and count
 * afterwards. Bad input ends in a ProgramExit exception, and the scripted program keeps the error
 * text, the screen rows and the key reads for inspection. The last test pins down the built-in
 * text that the loading fixture depends on.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "program/catalogue/catalogue_text.h"
#include "program/catalogue/figure_catalogue.h"
#include "test_support.h"

namespace fractales {
namespace {

using ::testing::HasSubstr;

using test_support::ScriptedProgram;

// A reader over lines of our own, labelled from 10.
struct ReaderOver {
  explicit ReaderOver(std::vector<std::string> texts) : texts_(std::move(texts)) {
    for (std::size_t i = 0; i < texts_.size(); ++i) lines_.push_back({static_cast<int>(10 + i), texts_[i]});
  }
  // Each call makes a separate reader, so a test that reads several items in a row must keep the
  // returned object.
  ItemReader Reader() { return ItemReader(lines_, program.services); }

  std::vector<std::string> texts_;
  std::vector<CatalogueLine> lines_;
  ScriptedProgram program;
};

TEST(ItemReader, IntegersFollowTheRulesOfAnItem) {
  struct Case {
    const char* line;
    std::vector<int> items;
  };
  // A lone point reads as 0 instead of being an error, and -0 reads as plain 0. The last case
  // holds both ends of the 16-bit range; one step beyond either end is an overflow, tested further
  // down.
  const Case cases[] = {
      {" 12,-90,90,0,3,-1, 3,5 ", {12, -90, 90, 0, 3, -1, 3, 5}},
      {" 5, 90, -90,0,3, - 1, 4,6 ", {5, 90, -90, 0, 3, -1, 4, 6}},  // blanks inside a number
      {"1 2 3,4", {123, 4}},                                         // blanks between digits
      {"+7,-0", {7, 0}},
      {",,3,", {0, 0, 3, 0}},  // empty items read as 0, the comma at the end leaves one more
      {"2.5,3.5,-2.5,0.5,1.5,2.51,2.49", {2, 4, -2, 0, 2, 3, 2}},  // halves go to the even neighbour
      {".5, .", {0, 0}},
      {"32767,-32768", {32767, -32768}},
  };
  for (const Case& c : cases) {
    ReaderOver over({c.line});
    ItemReader reader = over.Reader();
    for (int expected : c.items) EXPECT_EQ(reader.ReadInteger(), expected) << c.line;
    // Empty items count as well: ",,3," makes four items from three commas.
    EXPECT_EQ(reader.ItemsRead(), static_cast<int>(c.items.size()));
  }
}

TEST(ItemReader, ItemsRunOnAcrossLineEnds) {
  // A line end separates items just as a comma does: the 2 and the 3 stay two numbers and do not
  // join into 23. It adds no empty item of its own.
  ReaderOver over({" 1,2 ", " 3", "4, 5"});
  ItemReader reader = over.Reader();
  for (int expected : {1, 2, 3, 4, 5}) EXPECT_EQ(reader.ReadInteger(), expected);
}

TEST(ItemReader, SinglesAreTheNearestSingleToTheDecimalText) {
  ReaderOver over({"58.3,.52,.5,-1.25, 1 . 5,0.27"});
  ItemReader reader = over.Reader();
  EXPECT_EQ(reader.ReadSingle(), 58.3f);
  EXPECT_LT(static_cast<double>(58.3f), 58.3);  // slightly below 58.3
  EXPECT_EQ(reader.ReadSingle(), 0.52f);
  EXPECT_EQ(reader.ReadSingle(), 0.5f);
  EXPECT_EQ(reader.ReadSingle(), -1.25f);
  EXPECT_EQ(reader.ReadSingle(), 1.5f);
  EXPECT_EQ(reader.ReadSingle(), 0.27f);
}

TEST(ItemReader, SingleIsRoundedStraightFromTheDecimal) {
  // 16777217.0000001 lies just above the halfway point between the singles
  // 16777216 and 16777218, so its nearest single is 16777218; read through a
  // double it would first become 16777217 and then round to even, 16777216.
  ReaderOver over({"16777217.0000001"});
  EXPECT_EQ(over.Reader().ReadSingle(), 16777218.0f);
}

struct StopCase {
  std::vector<std::string> lines;
  // Counts the reads up to and including the one that must stop. A stop that comes too early shows
  // up through the line and item in the message.
  int integersToRead;
  const char* message;
};

TEST(ItemReader, StopsTheProgramOnABadItem) {
  const StopCase cases[] = {
      {{"1,2"}, 3, "Out of DATA after line 10"},
      {{"1,abc"}, 2, "Syntax error in line 10, item 2"},
      {{"1", "2 x"}, 2, "Syntax error in line 11, item 1"},
      {{"1.2.3"}, 1, "Syntax error in line 10, item 1"},
      {{"7,32768"}, 2, "Overflow in line 10, item 2"},
      {{"-32769"}, 1, "Overflow in line 10, item 1"},
  };
  for (const StopCase& c : cases) {
    ReaderOver over(c.lines);
    ItemReader reader = over.Reader();
    try {
      for (int i = 0; i < c.integersToRead; ++i) reader.ReadInteger();
      ADD_FAILURE() << "no stop for " << c.message;
    } catch (const ProgramExit& exit) {
      EXPECT_EQ(exit.status, 1);
      // Only the error stream carries the "fractales: " prefix; the screen row checked below
      // begins with the bare message.
      EXPECT_EQ(over.program.errors.str(), std::string("fractales: ") + c.message + "\n");
      // The message and the prompt are on the screen too.
      EXPECT_EQ(over.program.screen.TextRow(1).substr(0, std::strlen(c.message)), c.message);
      EXPECT_EQ(over.program.screen.TextRow(2).substr(0, 31), "Hit any key to return to system");
    }
  }
}

TEST(ItemReader, FatalStopWaitsForAKeyWhenOneIsThere) {
  // An empty line still holds one empty item, so the first read succeeds with 0 and only the
  // second runs out of data.
  ReaderOver over({""});
  ItemReader reader = over.Reader();
  reader.ReadInteger();
  EXPECT_THROW(reader.ReadInteger(), ProgramExit);
  EXPECT_EQ(over.program.keys.ReadKeyCount(), 1u);
}

class LoadedCatalogue : public ::testing::Test {
 protected:
  void SetUp() override {
    // Has to be set before loading, because it tells LoadCatalogue how many records to read.
    program.state.drawing.currentFigure = 6;
    LoadCatalogue(program.state);
  }
  // Figure n sits in slot n, so slot 0 belongs to no figure and stays empty.
  const Figure& FigureNumber(int n) const { return program.state.catalogue.figures[static_cast<std::size_t>(n)]; }
  ScriptedProgram program;
};

TEST_F(LoadedCatalogue, EveryFieldOfTheSixRecords) {
  struct Expected {
    std::vector<int> header;  // segmentCount ... thumbDepth
    std::vector<int> turnCodes;
    std::vector<float> sideLengths;
  };
  const Expected expected[] = {
      {{12, -90, 90, 0, 3, -1, 3, 5, 490, 90, 180, 80, 0},
       {0, 2, 2, 0, 2, 1, 2, 1, 1, 0, 0, 2},
       {350, 58.3f, 9.71f, 1.62f, 0.27f}},
      {{4, 120, -60, 0, 2, -1, 5, 7, 490, 360, 395, 200, 1}, {0, 1, 0, 1}, {380, 127, 42.2f, 14.1f, 4.7f, 1.56f, 0.52f}},
      {{5, 90, -90, 0, 3, -1, 4, 6, 390, 160, 575, 115, 1}, {1, 0, 1, 1, 0}, {200, 66.66f, 22.22f, 7.4f, 2.47f, 0.82f}},
      {{7, -60, 120, -60, 5, -1, 4, 6, 350, 150, 130, 330, 0},
       {0, 1, 3, 3, 3, 3, 1},
       {100, 33.33f, 11.11f, 3.72f, 1.23f, 0.5f}},
      {{8, -90, 90, 0, 3, -1, 3, 5, 430, 130, 370, 320, 0}, {0, 1, 0, 0, 2, 1, 1, 0}, {250, 62.5f, 15.65f, 3.91f, 0.97f}},
      {{4, 120, 60, -120, 2, -1, 5, 7, 490, 360, 610, 430, 1}, {0, 1, 3, 1}, {380, 127, 42.2f, 14.1f, 4.7f, 1.56f, 0.52f}},
  };
  for (int n = 1; n <= 6; ++n) {
    SCOPED_TRACE("figure " + std::to_string(n));
    const Figure& f = FigureNumber(n);
    const Expected& e = expected[n - 1];
    const std::vector<int> header = {f.segmentCount, f.turnAngle0, f.turnAngle1, f.turnAngle3, f.repeatLimit,
                                     f.reservedField, f.stepLimit,  f.orderCount, f.startX,     f.startY,
                                     f.thumbX,       f.thumbY,     f.thumbDepth};
    EXPECT_EQ(header, e.header);
    for (std::size_t i = 0; i < f.turnCodes.size(); ++i) {
      // Turn codes fill the array from slot 0, and the slots after the last one must be 0.
      EXPECT_EQ(f.turnCodes[i], i < e.turnCodes.size() ? e.turnCodes[i] : 0) << "turn code " << i;
    }
    EXPECT_EQ(f.sideLengths[0], 0.0f);
    for (std::size_t k = 1; k < f.sideLengths.size(); ++k) {
      // Side lengths are indexed by order from 1, so order k is compared with element k - 1 of the
      // expected list.
      EXPECT_EQ(f.sideLengths[k], k <= e.sideLengths.size() ? e.sideLengths[k - 1] : 0.0f) << "order " << k;
    }
  }
}

TEST_F(LoadedCatalogue, ConsumesExactly154ItemsAndLeavesTheRestEmpty) {
  // Six headers of 13 items make 78, the turn codes 12 + 4 + 5 + 7 + 8 + 4 = 40 and the side
  // lengths 5 + 7 + 6 + 6 + 5 + 7 = 36: 154 in all.
  EXPECT_EQ(program.state.reader.ItemsRead(), 154);
  EXPECT_EQ(program.state.drawing.currentFigure, 6);
  for (int n : {0, 7, 8, 9, 10}) {
    const Figure& f = FigureNumber(n);
    EXPECT_EQ(f.segmentCount, 0);
    EXPECT_EQ(f.orderCount, 0);
    EXPECT_EQ(f.startX, 0);
    EXPECT_EQ(f.turnCodes, (std::array<std::int16_t, kTurnCodeSlots>{}));
    EXPECT_EQ(f.sideLengths, (std::array<float, kSideLengthSlots>{}));
  }
  EXPECT_EQ(FigureNumber(4).sideLengths[6], 0.5f);
  EXPECT_EQ(FigureNumber(2).sideLengths[7], 0.52f);
  // One more read would find no data.
  EXPECT_THROW(program.state.reader.ReadInteger(), ProgramExit);
  EXPECT_THAT(program.errors.str(), HasSubstr("Out of DATA after line 76"));
}

TEST(LoadCatalogue, ATextBeyondTheCapacitiesStopsInsteadOfWritingOutside) {
  struct Case {
    std::vector<std::string> lines;
    std::int16_t figures;
    const char* place;
  };
  // 13 header items (segmentCount first, orderCount eighth), then the lists.
  std::string manyTurnCodes = "22,0,0,0,0,0,0,1,0,0,0,0,0";
  // With 22 codes after the header, the code for position 21, counted from 0, is item 13 + 22 =
  // 35.
  for (int i = 0; i < 22; ++i) manyTurnCodes += ",2";
  // Here 13 header items and 2 turn codes come first, so the length for order 11 is item 15 + 11 =
  // 26.
  std::string manySides = "2,0,0,0,0,0,0,11,0,0,0,0,0,0,0";
  for (int i = 0; i < 11; ++i) manySides += ",1";
  const std::string smallFigure = "2,0,0,0,0,0,0,1,0,0,0,0,0,0,0,1";
  const Case cases[] = {
      {{manyTurnCodes}, 1, "in line 10, item 35"},  // turn code position 21 does not exist
      {{manySides}, 1, "in line 10, item 26"},      // nor a side length for order 11
      {std::vector<std::string>(11, smallFigure), 11, "in line 20, item 1"},  // nor figure 11
  };
  for (const Case& c : cases) {
    ReaderOver over(c.lines);
    ProgramState state(over.program.services, over.lines_);
    state.drawing.currentFigure = c.figures;
    EXPECT_THROW(LoadCatalogue(state), ProgramExit);
    EXPECT_EQ(over.program.errors.str(), std::string("fractales: Subscript out of range ") + c.place + "\n");
  }
}

TEST(CatalogueText, IsTheBuiltInTwentyFourLines) {
  const auto lines = CatalogueText();
  ASSERT_EQ(lines.size(), 24u);
  EXPECT_EQ(lines.front().label, 53);
  EXPECT_EQ(lines.back().label, 76);
  // Opens the record of figure 3. The blank inside "- 1" is part of the text, so the reader must
  // accept it.
  EXPECT_EQ(lines[8].text, " 5, 90, -90,0,3, - 1, 4,6 ");
  EXPECT_EQ(lines[0].text, " 12,-90,90,0,3,-1, 3,5 ");
  for (const CatalogueLine& line : lines) {
    EXPECT_EQ(line.text.find_first_not_of("0123456789-., "), std::string_view::npos) << line.label;
  }
}

}  // namespace
}  // namespace fractales
