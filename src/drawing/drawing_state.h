#pragma once
// The inputs of the tracer that the screens set.

#include <cstdint>

namespace fractales {

struct DrawingState {
  std::int16_t currentFigure = 0;  // the figure being loaded, shown or drawn
  std::int16_t firstDepth = 0;     // the depths to draw, both included
  std::int16_t lastDepth = 0;
  float drawScale = 0;     // 0.4 for thumbnails, 1.0 at full size
  float degreeFactor = 0;  // degrees to radians
};

}  // namespace fractales
