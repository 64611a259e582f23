#pragma once
// The figure tracer: draws the current figure at the depths firstDepth to
// lastDepth, each over the previous ones in the colour of its order, from the
// turtle's position. A key pressed while it draws stops it at once (LastKey a
// blank); at full size it waits for a key after each depth.

namespace fractales {

struct Figure;
struct ProgramState;

void TraceFigure(ProgramState& state);

// Whether the tracer draws `order` of `figure`: the catalogue and its callers
// keep to these limits, and an order outside them (of a catalogue file) is
// skipped rather than read outside the records or counted for ever.
bool CanTraceOrder(const Figure& figure, int order);

}  // namespace fractales
