#include "program/drawing/turtle.h"

#include <array>
#include <cmath>

#include "program/program_state.h"

namespace fractales {
namespace {

// The program's own degree factor has its table made at build time by the
// native C library, so that a browser build, whose C library rounds a few of
// these values differently in the last bit, draws the same pixels.
#include "direction_table.inc"

}  // namespace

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

void DirectionTable::Fill(float degreeFactor) {
  factorBits_ = FactorBits(degreeFactor);
  if (factorBits_ == FactorBits(kPrecomputedDegreeFactor)) {
    entries_ = kPrecomputedDirections.data();
    return;
  }
  computed_.resize(2 * kLowestHeading + 1);
  for (int heading = -kLowestHeading; heading <= kLowestHeading; ++heading) {
    // The direction is formed in double from the single-precision factor.
    const double direction = heading * static_cast<double>(degreeFactor);
    computed_[static_cast<std::size_t>(heading + kLowestHeading)] = {std::cos(direction), std::sin(direction)};
  }
  entries_ = computed_.data();
}

void TurtleStep(ProgramState& state) {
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
