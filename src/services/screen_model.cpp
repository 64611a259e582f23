/*
 * Keeps pixels and text cells in step: a printed character is painted into the framebuffer and
 * stored in the text layer, and a scroll moves both. Lines touch the pixels alone, so the text
 * layer still holds characters drawn over. Printing goes through PutChar, which advances the
 * cursor and leaves wrapping and scrolling to NewLine. Changes other than lines raise generation_,
 * from which a presenter learns that it must redraw.
 */
#include "services/screen_model.h"

#include <algorithm>
#include <cstring>

#include "services/glyphs.h"
#include "services/line_rasteriser.h"
#include "services/number_format.h"
#include "services/palette.h"

namespace fractales {
namespace {

constexpr PointF kScreenCentre{320.0f, 240.0f};

}  // namespace

ScreenModel::ScreenModel() { Reset(); }

// Leaves the mode flag to its callers and does not restart the count of lines, since timing is
// measured in it.
void ScreenModel::Reset() {
  pixels_->fill(0);
  text_.fill(' ');
  cursorRow_ = 1;
  cursorColumn_ = 1;
  MoveGraphicsPosition(kScreenCentre, PixelFor(kScreenCentre));
  ++generation_;
}

void ScreenModel::SetGraphicsMode() {
  graphicsMode_ = true;
  Reset();
}

void ScreenModel::ClearScreen() { Reset(); }

void ScreenModel::RestoreStartMode() {
  graphicsMode_ = false;
  Reset();
}

bool ScreenModel::LocateCursor(int row, int column) {
  if (row < 1 || row > kTextRows || column < 1 || column > kTextColumns) return false;
  cursorRow_ = row;
  cursorColumn_ = column;
  return true;
}

void ScreenModel::PrintText(std::string_view cp437, LineEnd lineEnd) {
  for (char c : cp437) PutChar(static_cast<std::uint8_t>(c));
  if (lineEnd == LineEnd::kYes) NewLine();
}

void ScreenModel::PrintNumber(std::int16_t value, LineEnd lineEnd) { PrintText(FormatNumber(value), lineEnd); }

void ScreenModel::PrintNumber(float value, LineEnd lineEnd) { PrintText(FormatNumber(value), lineEnd); }

void ScreenModel::PutChar(std::uint8_t code) {
  // A text that runs past column 80 goes on at the start of the next row.
  if (cursorColumn_ > kTextColumns) NewLine();
  const Glyph& glyph = GlyphFor(code);
  // Cursor positions count from 1: row 2, column 3 starts at pixel (16, 16).
  const int left = (cursorColumn_ - 1) * kCellWidth;
  const int top = (cursorRow_ - 1) * kCellHeight;
  for (int row = 0; row < kCellHeight; ++row) {
    std::uint8_t* line = &(*pixels_)[static_cast<std::size_t>((top + row) * kScreenWidth + left)];
    for (int column = 0; column < kCellWidth; ++column) {
      // Bit 7 is the leftmost pixel. Clear bits write colour 0, so a character replaces whatever
      // its cell showed, lines included.
      line[column] = (glyph[row] >> (7 - column) & 1) ? kForegroundColour : 0;
    }
  }
  text_[static_cast<std::size_t>((cursorRow_ - 1) * kTextColumns + cursorColumn_ - 1)] = static_cast<char>(code);
  // May leave the column at 81. The wrap waits for the next character, so 80 characters followed
  // by a line end move down one row, not two.
  ++cursorColumn_;
  ++generation_;
}

void ScreenModel::NewLine() {
  cursorColumn_ = 1;
  if (cursorRow_ < kTextRows - 1) {
    ++cursorRow_;
    return;
  }
  cursorRow_ = kTextRows - 1;
  ScrollTextUp();
}

void ScreenModel::ScrollTextUp() {
  // Rows 1-29 move up one text row; the freed row 29 turns colour 0 and row
  // 30 stays as it is.
  constexpr std::size_t kRowPixels = static_cast<std::size_t>(kScreenWidth) * kCellHeight;
  constexpr std::size_t kScrolledRows = kTextRows - 1;
  // The 28 rows below the first move up by 640 * 16 = 10240 pixels. Source and destination
  // overlap, hence memmove.
  std::memmove(pixels_->data(), pixels_->data() + kRowPixels, (kScrolledRows - 1) * kRowPixels);
  std::fill_n(pixels_->data() + (kScrolledRows - 1) * kRowPixels, kRowPixels, std::uint8_t{0});
  std::memmove(text_.data(), text_.data() + kTextColumns, (kScrolledRows - 1) * kTextColumns);
  std::fill_n(text_.data() + (kScrolledRows - 1) * kTextColumns, kTextColumns, ' ');
  ++generation_;
}

void ScreenModel::DrawLine(PointF from, PointF to) {
  MoveGraphicsPosition(from, PixelFor(from));
  DrawLine(to, -1);
}

char ScreenModel::CharAt(int row, int column) const {
  // No range check: the caller keeps to rows 1-30 and columns 1-80, which map to 0-2399.
  return text_[static_cast<std::size_t>((row - 1) * kTextColumns + column - 1)];
}

std::string ScreenModel::TextRow(int row) const {
  return std::string(text_.data() + (row - 1) * kTextColumns, kTextColumns);
}

}  // namespace fractales
