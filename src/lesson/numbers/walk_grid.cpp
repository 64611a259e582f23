#include "lesson/numbers/walk_grid.h"

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <numeric>

namespace fractales {
namespace {

constexpr int kWholeTurn = 360;

// Heading `heading` brought into 0 to 359.
int NormalHeading(int heading) { return ((heading % kWholeTurn) + kWholeTurn) % kWholeTurn; }

}  // namespace

WalkGrid WalkGrid::ForTurns(std::initializer_list<int> turns) {
  int whole = kWholeTurn;
  for (const int turn : turns) whole = std::gcd(whole, std::abs(turn));
  if (whole % 90 == 0) return WalkGrid(Kind::kSquare);
  if (whole % 60 == 0) return WalkGrid(Kind::kTriangular);
  return WalkGrid(Kind::kFine);
}

GridPoint WalkGrid::StepAt(int heading) const {
  const int normal = NormalHeading(heading);
  switch (kind_) {
    case Kind::kSquare: {
      static constexpr GridPoint kSteps[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
      return kSteps[normal / 90];
    }
    case Kind::kTriangular: {
      // Along the axes of headings 0 and 60: heading 120 is the second less the first.
      static constexpr GridPoint kSteps[] = {{1, 0}, {0, 1}, {-1, 1}, {-1, 0}, {0, -1}, {1, -1}};
      return kSteps[normal / 60];
    }
    case Kind::kFine:
      break;
  }
  // Opposite headings step exactly opposite ways, so that a segment traced
  // back is the same segment.
  if (normal >= kWholeTurn / 2) {
    const GridPoint forward = StepAt(normal - kWholeTurn / 2);
    return {-forward.x, -forward.y};
  }
  const double radians = normal * std::numbers::pi / 180.0, units = static_cast<double>(kFineUnitsPerStep);
  return {std::llround(std::cos(radians) * units), std::llround(std::sin(radians) * units)};
}

double WalkGrid::SquareStepsPerUnitArea() const {
  switch (kind_) {
    case Kind::kSquare:
      return 1;
    case Kind::kTriangular:
      return std::numbers::sqrt3 / 2;  // the rhombus of the two axes
    case Kind::kFine:
      break;
  }
  const double units = static_cast<double>(kFineUnitsPerStep);
  return 1 / (units * units);
}

double WalkGrid::UnitsPerStep() const {
  return kind_ == Kind::kFine ? static_cast<double>(kFineUnitsPerStep) : 1.0;
}

}  // namespace fractales
