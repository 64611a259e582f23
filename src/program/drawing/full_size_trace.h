#pragma once
// Orders of a figure drawn at full size from the figure's start point, each
// over the earlier ones, the way the step-by-step show draws them but without
// its texts: for what looks at the program's drawings from outside its own
// screens (the export, the tests, the benchmarks).

namespace fractales {

struct ProgramState;

// The catalogue must be loaded; `figure` is 1-6 and the orders within 1 to
// its orderCount, as the program's own screens keep them. Whether it pauses
// after each order is the state's pauseAtFullSize.
void TraceFullSize(ProgramState& state, int figure, int firstOrder, int lastOrder);

}  // namespace fractales
