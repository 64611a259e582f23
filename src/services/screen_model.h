#pragma once
// The in-memory screen: 640x480 pixels of colour numbers 0-15, the 80x30 text
// layer over them, the text cursor and the current graphics position. Every
// backend draws into this model; a window only presents it.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "services/line_rasteriser.h"
#include "services/palette.h"
#include "services/screen_geometry.h"

namespace fractales {

enum class LineEnd { kNo, kYes };

class ScreenModel {
 public:
  ScreenModel();

  // The operations the program uses, with their effect on the screen.
  void SetGraphicsMode();
  void ClearScreen();
  // Back to the display mode found at start, cleared (the program's end).
  void RestoreStartMode();
  // Moves the text cursor; returns false (and moves nothing) outside rows
  // 1-30 and columns 1-80, which the caller treats as a fatal stop.
  [[nodiscard]] bool LocateCursor(int row, int column);
  void PrintText(std::string_view cp437, LineEnd lineEnd);
  void PrintNumber(std::int16_t value, LineEnd lineEnd);
  void PrintNumber(float value, LineEnd lineEnd);
  // From `from` to `to` in the foreground colour.
  void DrawLine(PointF from, PointF to);
  // From the graphics position to `to`; -1 and 16-255 draw colour 15.
  void DrawLine(PointF to, int colour);
  // The line-end rule: column 1 of the next row; from row 29 or 30, row 29,
  // with rows 1-29 scrolled up one text row (row 30 stays).
  void NewLine();

  // What the screen shows.
  const Framebuffer& Pixels() const { return *pixels_; }
  std::uint8_t PixelAt(int x, int y) const { return (*pixels_)[static_cast<std::size_t>(y * kScreenWidth + x)]; }
  // The code page 437 character written in a text cell (a blank if none).
  char CharAt(int row, int column) const;
  // A whole text row, as code page 437.
  std::string TextRow(int row) const;
  int CursorRow() const { return cursorRow_; }
  int CursorColumn() const { return cursorColumn_; }
  PointF GraphicsPosition() const { return graphicsPosition_; }
  bool InGraphicsMode() const { return graphicsMode_; }

  // Every DrawLine call counts, whatever it drew: the pace of a window and
  // the timing of scripted keys are measured in them.
  std::uint64_t DrawLineCount() const { return drawLineCount_; }
  // Changes whenever the screen changes, so a presenter knows when to redraw.
  // A line counts once, as a DrawLine: the tracer draws one per segment.
  std::uint64_t Generation() const { return drawLineCount_ + generation_; }

 private:
  void Reset();
  void PutChar(std::uint8_t code);
  void ScrollTextUp();
  void MoveGraphicsPosition(PointF to, std::optional<PixelPoint> pixel) {
    graphicsPosition_ = to;
    graphicsPixelKnown_ = pixel.has_value();
    const PixelPoint known = pixel.value_or(PixelPoint{});
    graphicsPixelX_ = known.x;
    graphicsPixelY_ = known.y;
  }

  // On the heap: a screen is often a local, and 300 KB do not belong on a
  // stack. Left unset here (default-initialised, not zeroed): the
  // constructor's Reset clears it, once.
  std::unique_ptr<Framebuffer> pixels_{new Framebuffer};
  std::array<char, kTextRows * kTextColumns> text_{};
  int cursorRow_ = 1;
  int cursorColumn_ = 1;
  PointF graphicsPosition_{};
  // The pixel of the graphics position (none if not a number), kept so that
  // each line rounds only its new end point. Not an optional, nor a pair
  // side by side: the compiler joined the two halves into one wide store,
  // through the stack for the optional, and the next line's narrow loads of
  // them waited for it to reach memory, at every segment.
  std::int64_t graphicsPixelX_ = 0;
  bool graphicsPixelKnown_ = false;
  std::int64_t graphicsPixelY_ = 0;
  bool graphicsMode_ = false;
  std::uint64_t drawLineCount_ = 0;
  std::uint64_t generation_ = 0;  // the changes that are not lines
};

// The colour a line of colour number `colour` is drawn in.
inline std::uint8_t LineColour(int colour) {
  return colour >= 0 && colour < kColourCount ? static_cast<std::uint8_t>(colour) : kForegroundColour;
}

// Inline: the tracer draws every segment through it.
inline void ScreenModel::DrawLine(PointF to, int colour) {
  const auto end = PixelFor(to);
  if (graphicsPixelKnown_ && end) {
    RasteriseLine(*pixels_, PixelPoint{graphicsPixelX_, graphicsPixelY_}, *end, LineColour(colour));
  }
  MoveGraphicsPosition(to, end);
  ++drawLineCount_;
}

}  // namespace fractales
