#pragma once
// The gallery: two title lines, a 2x3 grid of numbered cells with a thumbnail
// of each figure, and the prompt to end.

namespace fractales {

struct ProgramState;

// Draws the whole gallery on the current screen and switches Num Lock on,
// ready for the user's choice.
void DrawGallery(ProgramState& state);

}  // namespace fractales
