#pragma once
// The gallery: two title lines, a 2x3 grid of numbered cells with a thumbnail
// of each figure, and the prompt to end.

namespace fractales {

struct ProgramState;

// The grid: cells of kGalleryCellWidth x kGalleryCellHeight pixels below the
// line at y = kGalleryTop, three across and two down. Figure k has the cell
// in column (k - 1) % 3 and row (k - 1) / 3, its number written at text row
// kLabelFirstRow + kLabelRowStep * row, column kLabelFirstColumn +
// kLabelColumnStep * column.
inline constexpr int kGalleryTop = 40;
inline constexpr int kGalleryCellWidth = 213;
inline constexpr int kGalleryCellHeight = 219;
inline constexpr int kGalleryColumns = 3;
inline constexpr int kLabelFirstRow = 4;
inline constexpr int kLabelRowStep = 14;
inline constexpr int kLabelFirstColumn = 2;
inline constexpr int kLabelColumnStep = 27;
inline constexpr int kGalleryRows = 2;
constexpr int GalleryCellFigure(int column, int row) { return kGalleryColumns * row + column + 1; }

// The figure whose cell holds the screen pixel (x, y); 0 outside the grid.
int GalleryFigureAt(int x, int y);

// Draws the whole gallery on the current screen and switches Num Lock on,
// ready for the user's choice.
void DrawGallery(ProgramState& state);

}  // namespace fractales
