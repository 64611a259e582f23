#include "program/drawing/tracer.h"

#include <array>
#include <cstdint>

#include "program/drawing/turtle_step.h"
#include "program/program_state.h"

namespace fractales {
namespace {

// Base-segmentCount digits that count the segments of one side; position 0 is
// the least significant. Depth d uses positions 0 to d + 1.
using Odometer = std::array<std::int16_t, 51>;
constexpr int kDeepestDepth = 49;

// digit := (digit + 1) remainder radix. A digit only ever holds 0 to radix - 1,
// so the remainder is a wrap at the radix, without a division per segment.
inline void CountOne(std::int16_t& digit, int radix) {
  digit = static_cast<std::int16_t>(digit + 1 == radix ? 0 : digit + 1);
}

// One pass: one side of the polygon, refined to the depth. Returns false when
// a key stopped it.
bool TracePass(ProgramState& state, const Figure& figure, int depth, Odometer& odometer) {
  TraceObserver* const observer = state.traceObserver;
  for (int i = 0; i <= depth + 1; ++i) odometer[static_cast<std::size_t>(i)] = 0;
  int p = 0;
  do {
    // The lowest non-zero digit picks the turn code before this segment.
    state.turtle.turnCode = figure.turnCodes[static_cast<std::size_t>(odometer[static_cast<std::size_t>(p)])];
    p = 0;
    TurtleStep(state);
    if (observer != nullptr) observer->SegmentDrawn(state.turtle);
    if (!state.io.PollKey().empty()) {
      state.lastKey.Assign(std::string_view{});
      return false;
    }
    CountOne(odometer[0], figure.segmentCount);
    while (odometer[static_cast<std::size_t>(p)] == 0) {
      ++p;
      CountOne(odometer[static_cast<std::size_t>(p)], figure.segmentCount);
    }
  } while (odometer[static_cast<std::size_t>(depth + 1)] == 0);
  return true;
}

}  // namespace

// Order 1 is one segment a side (depth -1: no digit counts); no order is below it.
bool CanTraceOrder(const Figure& figure, int order) {
  return figure.segmentCount >= 2 && order >= 1 && order < kSideLengthSlots && DepthOfOrder(order) <= kDeepestDepth &&
         figure.segmentCount <= kTurnCodeSlots;
}

void TraceFigure(ProgramState& state) {
  const Figure& figure = state.CurrentFigure();
  Turtle& turtle = state.turtle;
  Odometer odometer{};
  for (int depth = state.drawing.firstDepth; depth <= state.drawing.lastDepth; ++depth) {
    if (!CanTraceOrder(figure, OrderOfDepth(depth))) continue;
    turtle.heading = 0;
    state.io.DrawLine(PointF{turtle.x, turtle.y}, PointF{turtle.x, turtle.y});
    turtle.colour = static_cast<std::int16_t>(OrderOfDepth(depth) % 7 + 1);
    turtle.stepLength = figure.sideLengths[static_cast<std::size_t>(OrderOfDepth(depth))] * state.drawing.drawScale;
    if (state.traceObserver != nullptr) state.traceObserver->OrderStarted(OrderOfDepth(depth), turtle);
    for (int pass = 0; pass <= figure.repeatLimit; ++pass) {
      if (!TracePass(state, figure, depth, odometer)) return;
    }
    if (state.drawing.drawScale == 1.0f && state.pauseAtFullSize) state.lastKey.Assign(state.io.ReadKey());
  }
}

}  // namespace fractales
