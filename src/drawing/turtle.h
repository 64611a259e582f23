#pragma once
// The turtle: the pen that the tracer moves in straight steps of equal length.

#include <cstdint>

namespace fractales {

struct ProgramState;
struct Figure;

struct Turtle {
  float x = 0;                // pixels, growing to the right
  float y = 0;                // pixels, growing downward
  std::int16_t heading = 0;   // whole degrees; 0 along +x, 90 along +y; -359 to 359
  std::int16_t colour = 0;    // of the segments
  float stepLength = 0;       // of every segment of the current depth
  std::int16_t turnCode = 0;  // of the next segment
};

// The angle, in whole degrees, that a turn code selects for `figure`.
int TurnAngle(const Figure& figure, int turnCode);

// Turns by the angle of turnCode, moves one stepLength and draws the segment.
void TurtleStep(ProgramState& state);

}  // namespace fractales
