#pragma once
// The turtle's step. Inline, with the screen's DrawLine and the line rule:
// the tracer takes one per segment, and as a call of its own it kept the
// turtle's every field going out to memory and back in around the call,
// about a fifth of the drawing's time.

#include <cstdint>

#include "program/program_state.h"

namespace fractales {

// Turns by the angle of turnCode, moves one stepLength and draws the segment.
inline void TurtleStep(ProgramState& state) {
  Turtle& turtle = state.turtle;
  const int angle = TurnAngle(state.CurrentFigure(), turtle.turnCode);
  // The remainder takes the sign of the dividend, so the heading may be
  // negative and the same direction may be held as h or h - 360; either way
  // it lies within -359 to 359, the range of the table.
  turtle.heading = static_cast<std::int16_t>((turtle.heading - angle) % 360);
  const Direction& direction = state.directions.For(turtle.heading, state.drawing.degreeFactor);
  // Each product and sum in double, rounded to single when stored.
  turtle.x = static_cast<float>(static_cast<double>(turtle.x) + direction.cos * static_cast<double>(turtle.stepLength));
  turtle.y = static_cast<float>(static_cast<double>(turtle.y) + direction.sin * static_cast<double>(turtle.stepLength));
  state.io.DrawLine(PointF{turtle.x, turtle.y}, turtle.colour);
}

}  // namespace fractales
