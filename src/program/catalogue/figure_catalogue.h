#pragma once
// The six figures the user can choose, loaded once at start-up from the
// built-in catalogue text and read-only afterwards.

#include <array>
#include <cstdint>

namespace fractales {

struct ProgramState;

inline constexpr int kFigureSlots = 11;      // figures 1 to 10 (slot 0 unused)
inline constexpr int kTurnCodeSlots = 21;    // positions 0 to 20
inline constexpr int kSideLengthSlots = 11;  // orders 1 to 10 (index 0 unused)
inline constexpr int kFigureCount = 6;

struct Figure {
  std::int16_t segmentCount = 0;  // segments of the base model
  std::int16_t turnAngle0 = 0;    // whole degrees for turn code 0
  std::int16_t turnAngle1 = 0;    // ... for turn code 1
  std::int16_t turnAngle3 = 0;    // ... for turn code 3
  std::int16_t repeatLimit = 0;   // passes 0 to repeatLimit per depth
  std::int16_t reservedField = 0;
  std::int16_t stepLimit = 0;   // the step-by-step show draws depths -1 to stepLimit - 1
  std::int16_t orderCount = 0;  // entries of sideLengths; the browser's highest order
  std::int16_t startX = 0, startY = 0;
  std::int16_t thumbX = 0, thumbY = 0;
  std::int16_t thumbDepth = 0;
  std::array<std::int16_t, kTurnCodeSlots> turnCodes{};  // the base model
  std::array<float, kSideLengthSlots> sideLengths{};     // by order

  friend bool operator==(const Figure&, const Figure&) = default;
};

struct FigureCatalogue {
  std::array<Figure, kFigureSlots> figures{};
};

// Reads figures 1 to currentFigure from the item reader. A text that would
// fill more than the catalogue has room for stops the program with
// "Subscript out of range" instead of writing outside the records.
void LoadCatalogue(ProgramState& state);

}  // namespace fractales
