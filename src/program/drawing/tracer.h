#pragma once
// The figure tracer: draws the current figure at the depths firstDepth to
// lastDepth, each over the previous ones in the colour of its order, from the
// turtle's position. A key pressed while it draws stops it at once (LastKey a
// blank); at full size it waits for a key after each depth.

namespace fractales {

struct ProgramState;

void TraceFigure(ProgramState& state);

}  // namespace fractales
