/*
 * Paints the figure selection screen and maps a pixel back to the figure shown there. DrawGallery
 * writes the titles and prompt before the rest, since the prompt's line end scrolls the text and
 * would move labels already written. The thumbnails reach the tracer through the shared program
 * state, so the scale and degree factor are set before them.
 */
#include "program/screens/gallery.h"

#include "program/program_state.h"
#include "base/rounding.h"
#include "program/drawing/tracer.h"
#include "program/screens/screen_text.h"
#include "services/screen_geometry.h"

namespace fractales {
namespace {

void WriteTitlesAndPrompt(ProgramState& state) {
  state.io.LocateCursor(2, 1);
  PrintProgramText(state, ScreenText::kGalleryQuestion, LineEnd::kYes);
  state.io.LocateCursor(3, 1);
  PrintProgramText(state, ScreenText::kGalleryInvitation, LineEnd::kYes);
  // The line end on row 30 scrolls rows 1-29 up: the titles end on rows 1 and 2.
  state.io.LocateCursor(30, 56);
  PrintProgramText(state, ScreenText::kGalleryEnd, LineEnd::kYes);
}

void DrawGrid(ProgramState& state) {
  constexpr float kWidth = kScreenWidth, kHeight = kScreenHeight, kTop = kGalleryTop;
  for (float y = kTop; y <= kHeight; y += kGalleryCellHeight) state.io.DrawLine(PointF{0, y}, PointF{kWidth, y});
  for (float x = 0; x <= kWidth; x += kGalleryCellWidth) state.io.DrawLine(PointF{x, kTop}, PointF{x, kHeight});
}

int RoundedPosition(float value) { return static_cast<int>(RoundHalfEven(value)); }

void WriteCellLabels(ProgramState& state) {
  for (int i = 0; i <= 2; ++i) {
    for (int j = 0; j <= 1; ++j) {
      // The last cell, i = 2 and j = 1, gives row 14 * 1 + 4 = 18 and column 27 * 2 + 2 = 56,
      // where the number 6 goes.
      const float row = float{kLabelRowStep} * static_cast<float>(j) + float{kLabelFirstRow};
      const float column = float{kLabelColumnStep} * static_cast<float>(i) + float{kLabelFirstColumn};
      state.io.LocateCursor(RoundedPosition(row), RoundedPosition(column));
      state.io.PrintNumber(static_cast<std::int16_t>(GalleryCellFigure(i, j)), LineEnd::kYes);
    }
  }
}

void DrawThumbnails(ProgramState& state) {
  // The loop counts in currentFigure itself, as the tracer reads it.
  for (state.drawing.currentFigure = 1; state.drawing.currentFigure <= kFigureCount; ++state.drawing.currentFigure) {
    const Figure& figure = state.CurrentFigure();
    state.turtle.x = figure.thumbX;
    state.turtle.y = figure.thumbY;
    // Equal first and last depths limit the thumbnail to a single order.
    state.drawing.firstDepth = state.drawing.lastDepth = figure.thumbDepth;
    TraceFigure(state);
  }
}

}  // namespace

int GalleryFigureAt(int x, int y) {
  // Tested before dividing, because integer division rounds toward zero: y = 30 would give (30 -
  // 40) / 219 = 0 and pass for row 0.
  if (x < 0 || y < kGalleryTop) return 0;
  const int column = x / kGalleryCellWidth;
  const int row = (y - kGalleryTop) / kGalleryCellHeight;
  // Pixel (300, 300) lies in column 1 and row 260 / 219 = 1, so it gives 3 * 1 + 1 + 1 = 5.
  return column < kGalleryColumns && row < kGalleryRows ? GalleryCellFigure(column, row) : 0;
}

void DrawGallery(ProgramState& state) {
  WriteTitlesAndPrompt(state);
  state.drawing.degreeFactor = kDegreeFactor;
  state.drawing.drawScale = kThumbnailScale;
  DrawGrid(state);
  WriteCellLabels(state);
  DrawThumbnails(state);
  state.io.SetNumLock();
}

}  // namespace fractales
