/*
 * Prepares the drawing state and the turtle for a run of orders, then hands over to the tracer.
 */
#include "program/drawing/full_size_trace.h"

#include "program/drawing/tracer.h"
#include "program/program_state.h"

namespace fractales {

void TraceFullSize(ProgramState& state, int figure, int firstOrder, int lastOrder) {
  state.drawing.degreeFactor = kDegreeFactor;
  state.drawing.drawScale = 1.0f;
  state.drawing.currentFigure = static_cast<std::int16_t>(figure);
  // CurrentFigure() looks up currentFigure, so the figure must be set before its start point is
  // read.
  state.turtle.x = state.CurrentFigure().startX;
  state.turtle.y = state.CurrentFigure().startY;
  state.drawing.firstDepth = static_cast<std::int16_t>(DepthOfOrder(firstOrder));
  state.drawing.lastDepth = static_cast<std::int16_t>(DepthOfOrder(lastOrder));
  TraceFigure(state);
}

}  // namespace fractales
