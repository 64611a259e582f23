#include "drawing/turtle.h"

#include <cmath>

#include "common/program_state.h"

namespace fractales {
namespace {

int TurnAngle(const Figure& figure, int turnCode) {
  switch (turnCode) {
    case 0:
      return figure.turnAngle0;
    case 1:
      return figure.turnAngle1;
    case 3:
      return figure.turnAngle3;
    default:
      return 0;  // code 2, and anything else, goes straight on
  }
}

}  // namespace

void TurtleStep(ProgramState& state) {
  Turtle& turtle = state.turtle;
  const int angle = TurnAngle(state.CurrentFigure(), turtle.turnCode);
  // The remainder takes the sign of the dividend, so the heading may be
  // negative and the same direction may be held as h or h - 360.
  turtle.heading = static_cast<std::int16_t>((turtle.heading - angle) % 360);
  // The direction is formed in double from the single-precision factor; each
  // product and sum in double, rounded to single when stored.
  const double direction = turtle.heading * static_cast<double>(state.drawing.degreeFactor);
  turtle.x = static_cast<float>(static_cast<double>(turtle.x) + std::cos(direction) * static_cast<double>(turtle.stepLength));
  turtle.y = static_cast<float>(static_cast<double>(turtle.y) + std::sin(direction) * static_cast<double>(turtle.stepLength));
  state.io.DrawLine(PointF{turtle.x, turtle.y}, turtle.colour);
}

}  // namespace fractales
