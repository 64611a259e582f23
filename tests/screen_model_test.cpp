/*
 * Draws text and lines on a ScreenModel, then reads back the cursor, the characters and the
 * pixels, so that the text grid and the framebuffer are checked against each other. Rows and
 * columns count from 1 and pixels from 0; text and lines with no colour given come out as colour
 * 15 on colour 0. An illegal cursor position is tested through Services, where it ends in a
 * ProgramExit. The later tests cover what surrounds the screen: number formatting, palettes,
 * glyphs, code page 437 and the PNG round trip.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "services/cp437.h"
#include "services/glyphs.h"
#include "services/number_format.h"
#include "services/palette.h"
#include "system/file_writing.h"
#include "export/png_codec.h"
#include "services/screen_model.h"
#include "test_support.h"

namespace fractales {
namespace {

using ::testing::HasSubstr;

// Compares the whole cell, background included, so a stray pixel fails as surely as a missing one.
// Cell (1, 1) starts at pixel (0, 0), hence the two subtractions.
bool CellShowsGlyph(const ScreenModel& screen, int row, int column, std::uint8_t code) {
  const Glyph& glyph = GlyphFor(code);
  for (int y = 0; y < kCellHeight; ++y) {
    for (int x = 0; x < kCellWidth; ++x) {
      // Bit 7 of a glyph row is its leftmost pixel: x = 0 shifts by 7, x = 7 by 0.
      const std::uint8_t expected = (glyph[y] >> (7 - x) & 1) ? 15 : 0;
      if (screen.PixelAt((column - 1) * kCellWidth + x, (row - 1) * kCellHeight + y) != expected) return false;
    }
  }
  return true;
}

TEST(Text, PrintTextDrawsOpaqueCellsAndRemembersTheCharacters) {
  ScreenModel screen;
  screen.SetGraphicsMode();
  screen.DrawLine({0, 8}, {639, 8});  // under the text: the cells cover it
  ASSERT_TRUE(screen.LocateCursor(1, 3));
  // In UTF-8 this text has four bytes, in code page 437 three. Converted first, it moves the
  // cursor from column 3 to 6; printed raw it would take four cells.
  screen.PrintText(Cp437FromUtf8("Año").value(), LineEnd::kNo);
  EXPECT_EQ(screen.CursorRow(), 1);
  EXPECT_EQ(screen.CursorColumn(), 6);
  EXPECT_EQ(screen.TextRow(1).substr(0, 6), "  A\xA4o ");
  EXPECT_TRUE(CellShowsGlyph(screen, 1, 3, 'A'));
  EXPECT_TRUE(CellShowsGlyph(screen, 1, 4, 0xA4));
  // Columns 3 to 5 cover x = 16 to 39, so x = 0 and x = 50 lie outside the text.
  EXPECT_EQ(screen.PixelAt(0, 8), 15);   // before the text the line remains
  EXPECT_EQ(screen.PixelAt(50, 8), 15);  // after it too
}

TEST(Text, LineEndMovesToTheNextRowAndScrollsFromRow29) {
  struct Case {
    int row;
    int expectedRow;
    bool scrolls;
  };
  // Row 30 takes no part in scrolling: a line end there still scrolls the rows above it and leaves
  // the cursor on 29.
  const Case cases[] = {{1, 2, false}, {28, 29, false}, {29, 29, true}, {30, 29, true}};
  for (const Case& c : cases) {
    ScreenModel screen;
    ASSERT_TRUE(screen.LocateCursor(2, 1));
    screen.PrintText("two", LineEnd::kNo);
    ASSERT_TRUE(screen.LocateCursor(30, 1));
    // A line end here would scroll the screen before the case begins.
    screen.PrintText("thirty", LineEnd::kNo);
    // Column 10 keeps the x clear of both marker words, even when the case's row is 30.
    ASSERT_TRUE(screen.LocateCursor(c.row, 10));
    screen.PrintText("x", LineEnd::kYes);
    EXPECT_EQ(screen.CursorRow(), c.expectedRow) << c.row;
    EXPECT_EQ(screen.CursorColumn(), 1);
    EXPECT_EQ(screen.TextRow(1).substr(0, 3), c.scrolls ? "two" : "   ") << c.row;
    EXPECT_EQ(screen.TextRow(30).substr(0, 6), "thirty") << "row 30 never moves";
    EXPECT_TRUE(CellShowsGlyph(screen, c.scrolls ? 1 : 2, 1, 't'));
    EXPECT_TRUE(CellShowsGlyph(screen, 30, 1, 't'));
  }
}

TEST(Text, ScrollMovesPixelsUpSixteenRowsAndFreesRow29) {
  ScreenModel screen;
  screen.DrawLine({5, 100}, {5, 100});  // text row 7
  // Row 29 spans y = 448 to 463 and row 30 y = 464 to 479, so this dot and the next lie on either
  // side of the border where scrolling stops.
  screen.DrawLine({6, 460}, {6, 460});  // text row 29
  screen.DrawLine({7, 470}, {7, 470});  // text row 30
  screen.DrawLine({8, 3}, {8, 3});      // text row 1: scrolled away
  ASSERT_TRUE(screen.LocateCursor(29, 1));
  screen.NewLine();
  // One text row is 16 pixels: 100 - 16 = 84, and below 460 - 16 = 444.
  EXPECT_EQ(screen.PixelAt(5, 84), 15);
  EXPECT_EQ(screen.PixelAt(5, 100), 0);
  EXPECT_EQ(screen.PixelAt(6, 444), 15);
  EXPECT_EQ(screen.PixelAt(6, 460), 0);  // the freed row 29 is colour 0
  EXPECT_EQ(screen.PixelAt(7, 470), 15);
  EXPECT_EQ(screen.PixelAt(8, 3), 0);
}

TEST(Text, ATextPastColumn80GoesOnAtTheNextRow) {
  ScreenModel screen;
  ASSERT_TRUE(screen.LocateCursor(3, 79));
  screen.PrintText("abc", LineEnd::kYes);
  EXPECT_EQ(screen.CharAt(3, 79), 'a');
  EXPECT_EQ(screen.CharAt(3, 80), 'b');
  EXPECT_EQ(screen.CharAt(4, 1), 'c');
  EXPECT_EQ(screen.CursorRow(), 5);
  // Exactly 80 characters and a line end take one row, not two.
  ASSERT_TRUE(screen.LocateCursor(10, 1));
  // The wrap has to wait for an 81st character. Wrapping right after the 80th and then obeying the
  // line end would leave the cursor on row 12.
  screen.PrintText(std::string(80, '-'), LineEnd::kYes);
  EXPECT_EQ(screen.CursorRow(), 11);
}

TEST(Text, NumbersAreSignDigitsAndOneBlank) {
  // A number that is not negative has a blank in the sign's place. The last two values are the
  // ends of the 16-bit range.
  const std::pair<std::int16_t, const char*> integers[] = {
      {3, " 3 "}, {-3, "-3 "}, {0, " 0 "}, {7, " 7 "}, {32767, " 32767 "}, {-32768, "-32768 "}};
  for (auto [value, text] : integers) EXPECT_EQ(FormatNumber(value), text);
  const std::pair<float, const char*> singles[] = {
      {3.0f, " 3 "}, {-3.0f, "-3 "}, {0.0f, " 0 "}, {9.0f, " 9 "}, {0.5f, " .5 "}, {-0.25f, "-.25 "}, {1234567.0f, " 1234567 "}};
  for (auto [value, text] : singles) EXPECT_EQ(FormatNumber(value), text);
  ScreenModel screen;
  screen.PrintNumber(std::int16_t{7}, LineEnd::kNo);
  screen.PrintNumber(4.0f, LineEnd::kYes);
  // Two blanks part the numbers: the one that ends " 7 " and the sign's place of " 4 ".
  EXPECT_EQ(screen.TextRow(1).substr(0, 7), " 7  4  ");
  EXPECT_EQ(screen.CursorRow(), 2);
}

TEST(Screen, GraphicsModeAndClearScreenStartAfresh) {
  ScreenModel screen;
  EXPECT_FALSE(screen.InGraphicsMode());
  screen.SetGraphicsMode();
  EXPECT_TRUE(screen.InGraphicsMode());
  ASSERT_TRUE(screen.LocateCursor(12, 40));
  screen.PrintText("x", LineEnd::kNo);
  screen.DrawLine({1, 1}, {100, 1});
  screen.ClearScreen();
  EXPECT_EQ(screen.CursorRow(), 1);
  EXPECT_EQ(screen.CursorColumn(), 1);
  // The graphics position returns to the middle of the 640 by 480 screen, while the text cursor
  // returns to the corner.
  EXPECT_EQ(screen.GraphicsPosition().x, 320.0f);
  EXPECT_EQ(screen.GraphicsPosition().y, 240.0f);
  EXPECT_EQ(screen.CharAt(12, 40), ' ');
  for (std::uint8_t pixel : screen.Pixels()) ASSERT_EQ(pixel, 0);
}

TEST(Screen, ACursorOutsideTheGridIsAFatalStop) {
  const std::pair<int, int> outside[] = {{0, 1}, {31, 1}, {1, 0}, {1, 81}, {-4, 200}};
  for (auto [row, column] : outside) {
    test_support::ScriptedProgram program;
    try {
      program.services.LocateCursor(row, column);
      ADD_FAILURE() << row << "," << column;
    } catch (const ProgramExit& exit) {
      EXPECT_EQ(exit.status, 1);
      const std::string message =
          "Illegal function call in LocateCursor(" + std::to_string(row) + ", " + std::to_string(column) + ")";
      // The error stream gets the message with the program's name in front, the screen the bare
      // message.
      EXPECT_EQ(program.errors.str(), "fractales: " + message + "\n");
      EXPECT_EQ(program.screen.TextRow(1).substr(0, message.size()), message);
      EXPECT_EQ(program.screen.TextRow(2).substr(0, 31), "Hit any key to return to system");
    }
  }
  // The limits are inclusive: the last cell, row 30 and column 80, is accepted.
  test_support::ScriptedProgram inside;
  inside.services.LocateCursor(30, 80);
  EXPECT_EQ(inside.screen.CursorRow(), 30);
}

TEST(Palette, TheStandardPcColours) {
  const auto& vga = PaletteVga();
  EXPECT_EQ(vga[0], (Rgb{0, 0, 0}));
  EXPECT_EQ(vga[1], (Rgb{0, 0, 42}));
  EXPECT_EQ(vga[4], (Rgb{42, 0, 0}));
  EXPECT_EQ(vga[6], (Rgb{42, 21, 0}));  // brown
  EXPECT_EQ(vga[7], (Rgb{42, 42, 42}));
  EXPECT_EQ(vga[8], (Rgb{21, 21, 21}));
  EXPECT_EQ(vga[9], (Rgb{21, 21, 63}));
  EXPECT_EQ(vga[14], (Rgb{63, 63, 21}));  // yellow
  EXPECT_EQ(vga[15], (Rgb{63, 63, 63}));
  // The levels 0 to 63 are stretched to 0 to 255: 21 becomes 85, 42 becomes 170 and 63 becomes
  // 255.
  const auto& rgb = Palette8Bit();
  EXPECT_EQ(rgb[6], (Rgb{170, 85, 0}));
  EXPECT_EQ(rgb[15], (Rgb{255, 255, 255}));
  EXPECT_EQ(rgb[8], (Rgb{85, 85, 85}));
}

TEST(Glyphs, CodePage437FromUnifont) {
  const auto blank = [](std::uint8_t code) {
    for (std::uint8_t row : GlyphFor(code)) {
      if (row != 0) return false;
    }
    return true;
  };
  for (int code : {0x00, 0x20, 0xFF}) EXPECT_TRUE(blank(static_cast<std::uint8_t>(code))) << code;
  for (int code = 0x01; code <= 0xFE; ++code) {
    if (code != 0x20) {
      EXPECT_FALSE(blank(static_cast<std::uint8_t>(code))) << code;
    }
  }
  for (std::uint8_t row : GlyphFor(0xDB)) EXPECT_EQ(row, 0xFF);  // the full block
  EXPECT_NE(GlyphFor('n'), GlyphFor(0xA4));                      // n and ñ differ
}

TEST(Cp437, TheProgramsTextsConvertAtOnePoint) {
  EXPECT_EQ(Cp437FromUtf8("ñ¿áéíóúº").value(), "\xA4\xA8\xA0\x82\xA1\xA2\xA3\xA7");
  EXPECT_EQ(Cp437FromUtf8("Pulsa 'F'").value(), "Pulsa 'F'");
  EXPECT_EQ(Cp437FromUtf8("€").message(), "a character that code page 437 does not have");
  EXPECT_EQ(Cp437FromUtf8("\xC3").message(), "malformed UTF-8 text");
  // The counter is an int because a std::uint8_t would wrap to 0 before reaching 256 and the loop
  // would not end. The round trip also shows that no two codes share a Unicode character.
  for (int code = 0; code < 256; ++code) {
    EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(static_cast<std::uint8_t>(code))), code);
  }
  EXPECT_EQ(Utf8FromCp437("\xA4o"), "ño");
}

TEST(Png, TheScreenAsAnIndexedPicture) {
  ScreenModel screen;
  screen.DrawLine({0, 0}, {639, 479});
  screen.DrawLine({10, 400}, 4);
  const auto path = std::string(::testing::TempDir()) + "screen.png";
  for (int zoom : {1, 3}) {
    const Checked<void> written = WriteEncodedFile(path, EncodePng(screen.Pixels(), {zoom}));
    // Both zooms use the same path, so going on after a failed write could read the previous
    // picture.
    ASSERT_TRUE(written) << written.message();
    const Checked<Framebuffer> back = ReadScreenPng(path);
    ASSERT_TRUE(back) << back.message();
    EXPECT_EQ(*back, screen.Pixels()) << "zoom " << zoom;
  }
  const Checked<void> refused = WriteEncodedFile("/nonexistent-folder/x.png", EncodePng(screen.Pixels()));
  ASSERT_FALSE(refused);
  EXPECT_THAT(refused.message(), HasSubstr("/nonexistent-folder/x.png"));
}

}  // namespace
}  // namespace fractales
