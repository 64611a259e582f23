#pragma once
// The turtle: the pen that the tracer moves in straight steps of equal length.

#include <cstdint>
#include <cstring>
#include <vector>

#include "program/catalogue/figure_catalogue.h"

namespace fractales {

struct Direction {
  double cos;
  double sin;
};

// The cosine and sine of every whole-degree heading the turtle can hold, -359
// to 359, for one degree factor. Each entry is computed from exactly the
// expression a step would use, so a looked-up value is the computed one, bit
// for bit; a step then costs two multiplications instead of a cosine and a
// sine. The table follows the degree factor when it changes. It is part of
// the program's state, so that programs side by side share nothing.
class DirectionTable {
 public:
  DirectionTable() = default;
  // A copy fills itself afresh rather than point into another's storage.
  DirectionTable(const DirectionTable& /*other*/) {}
  DirectionTable& operator=(const DirectionTable& other) {
    if (this != &other) entries_ = nullptr;
    return *this;
  }

  const Direction& For(int heading, float degreeFactor) {
    if (entries_ == nullptr || FactorBits(degreeFactor) != factorBits_) Fill(degreeFactor);
    return entries_[heading + kLowestHeading];
  }

 private:
  static constexpr int kLowestHeading = 359;

  // std::bit_cast, which the browser build's standard library lacks.
  static std::uint32_t FactorBits(float degreeFactor) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &degreeFactor, sizeof bits);
    return bits;
  }
  void Fill(float degreeFactor);

  const Direction* entries_ = nullptr;  // the build's table, or computed_
  std::vector<Direction> computed_;     // only for another degree factor
  std::uint32_t factorBits_ = 0;
};

struct Turtle {
  float x = 0;                // pixels, growing to the right
  float y = 0;                // pixels, growing downward
  std::int16_t heading = 0;   // whole degrees; 0 along +x, 90 along +y; -359 to 359
  std::int16_t colour = 0;    // of the segments
  float stepLength = 0;       // of every segment of the current depth
  std::int16_t turnCode = 0;  // of the next segment
};

// The angle, in whole degrees, that a turn code selects: turnAngle0,
// turnAngle1 or turnAngle3 for codes 0, 1 and 3; any other code goes
// straight on (0). Inline: the turtle turns at every step.
inline int TurnAngle(const Figure& figure, int turnCode) {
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

}  // namespace fractales

