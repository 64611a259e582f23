#pragma once
// The whole coordinates a walk of equal steps is traced on: the square
// lattice, the triangular one, or a fine grid, chosen by the walk's turns.

#include <compare>
#include <cstdint>
#include <initializer_list>

namespace fractales {

struct GridPoint {
  std::int64_t x = 0, y = 0;
  friend auto operator<=>(const GridPoint&, const GridPoint&) = default;
};

// How the tracer's headings become whole coordinates. Turns by multiples of
// 90 degrees walk the square lattice and turns by multiples of 60 the
// triangular one (its axes along headings 0 and 60), one unit a step: every
// point, every crossing and every area is then exact. Other turns walk a fine
// grid on which each heading's step is rounded to 2^-20 of a step: points the
// walk reaches by the same headings in another order are still the same
// point, and areas keep about six digits; points that only coincide in the
// real numbers (reached by other headings) stay apart.
class WalkGrid {
 public:
  enum class Kind { kSquare, kTriangular, kFine };

  // The grid of a walk that starts at heading 0 and turns only by `turns`
  // (whole degrees, either way).
  static WalkGrid ForTurns(std::initializer_list<int> turns);

  Kind kind() const { return kind_; }
  // One step at `heading` (whole degrees, as the turtle holds it).
  GridPoint StepAt(int heading) const;
  // Square steps in a unit of area of the grid, and grid units of length
  // (along a step) in a step.
  double SquareStepsPerUnitArea() const;
  double UnitsPerStep() const;

 private:
  explicit WalkGrid(Kind kind) : kind_(kind) {}
  Kind kind_;
};

// The fine grid's units in a step.
inline constexpr std::int64_t kFineUnitsPerStep = std::int64_t{1} << 20;

}  // namespace fractales
