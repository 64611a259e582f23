#include "drawing/turtle.h"

#include <array>
#include <cstring>
#include <cmath>

#include "common/program_state.h"

namespace fractales {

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

namespace {

struct Direction {
  double cos;
  double sin;
};

// std::bit_cast, which the browser build's standard library lacks.
std::uint32_t FactorBits(float degreeFactor) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &degreeFactor, sizeof bits);
  return bits;
}

// The program's own degree factor has its table made at build time by the
// native C library, so that a browser build, whose C library rounds a few of
// these values differently in the last bit, draws the same pixels.
#include "direction_table.inc"

// The cosine and sine of every whole-degree heading the turtle can hold, -359
// to 359, for one degree factor. Each entry is computed from exactly the
// expression a step would use, so a looked-up value is the computed one, bit
// for bit; a step then costs two multiplications instead of a cosine and a
// sine. The table is refilled when the degree factor changes.
class DirectionTable {
 public:
  const Direction& For(int heading, float degreeFactor) {
    if (!filled_ || FactorBits(degreeFactor) != factorBits_) Fill(degreeFactor);
    return entries_[static_cast<std::size_t>(heading + kLowestHeading)];
  }

 private:
  static constexpr int kLowestHeading = 359;

  void Fill(float degreeFactor) {
    if (FactorBits(degreeFactor) == FactorBits(kPrecomputedDegreeFactor)) {
      entries_ = kPrecomputedDirections;
    } else {
      Compute(degreeFactor);
    }
    factorBits_ = FactorBits(degreeFactor);
    filled_ = true;
  }

  void Compute(float degreeFactor) {
    for (int heading = -kLowestHeading; heading <= kLowestHeading; ++heading) {
      // The direction is formed in double from the single-precision factor.
      const double direction = heading * static_cast<double>(degreeFactor);
      entries_[static_cast<std::size_t>(heading + kLowestHeading)] = {std::cos(direction), std::sin(direction)};
    }
  }

  std::array<Direction, 2 * kLowestHeading + 1> entries_{};
  std::uint32_t factorBits_ = 0;
  bool filled_ = false;
};

// One table per thread: programs that run side by side on one thread share
// it, which is safe because an entry depends on the degree factor alone.
thread_local DirectionTable directions;

}  // namespace

void TurtleStep(ProgramState& state) {
  Turtle& turtle = state.turtle;
  const int angle = TurnAngle(state.CurrentFigure(), turtle.turnCode);
  // The remainder takes the sign of the dividend, so the heading may be
  // negative and the same direction may be held as h or h - 360; either way
  // it lies within -359 to 359, the range of the table.
  turtle.heading = static_cast<std::int16_t>((turtle.heading - angle) % 360);
  const Direction& direction = directions.For(turtle.heading, state.drawing.degreeFactor);
  // Each product and sum in double, rounded to single when stored.
  turtle.x = static_cast<float>(static_cast<double>(turtle.x) + direction.cos * static_cast<double>(turtle.stepLength));
  turtle.y = static_cast<float>(static_cast<double>(turtle.y) + direction.sin * static_cast<double>(turtle.stepLength));
  state.io.DrawLine(PointF{turtle.x, turtle.y}, turtle.colour);
}

}  // namespace fractales
