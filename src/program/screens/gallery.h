#pragma once
// The gallery: two title lines, a 2x3 grid of numbered cells with a thumbnail
// of each figure, and the prompt to end.

namespace fractales {

struct ProgramState;

// The grid: rows of cells from y 40 down, 219 pixels high, and columns
// 213 pixels wide from x 0; the cell in column i and row j (from 0) holds
// figure 3j + i + 1.
inline constexpr float kGalleryGridTop = 40;
inline constexpr float kGalleryCellHeight = 219;
inline constexpr float kGalleryCellWidth = 213;
inline constexpr int kGalleryColumns = 3;
inline constexpr int kGalleryRows = 2;
constexpr int GalleryCellFigure(int column, int row) { return kGalleryColumns * row + column + 1; }

// The figure whose cell holds the screen pixel (x, y); 0 outside the grid.
int GalleryFigureAt(int x, int y);

// Draws the whole gallery on the current screen and switches Num Lock on,
// ready for the user's choice.
void DrawGallery(ProgramState& state);

}  // namespace fractales
