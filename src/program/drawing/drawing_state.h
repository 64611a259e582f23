#pragma once
// The inputs of the tracer that the screens set.

#include <cstdint>

namespace fractales {

// Degrees to radians, the single nearest pi/180; the gallery sets it before
// any drawing.
inline constexpr float kDegreeFactor = 0.0174532924f;

// The gallery draws its thumbnails at this scale, the explanation screens at 1.
inline constexpr float kThumbnailScale = 0.4f;

// The tracer counts depths, the screens orders: depth 0 is order 2, and the
// catalogue's side lengths are indexed by order.
inline constexpr int kOrderAtDepthZero = 2;
constexpr int DepthOfOrder(int order) { return order - kOrderAtDepthZero; }
constexpr int OrderOfDepth(int depth) { return depth + kOrderAtDepthZero; }

struct DrawingState {
  std::int16_t currentFigure = 0;  // the figure being loaded, shown or drawn
  std::int16_t firstDepth = 0;     // the depths to draw, both included
  std::int16_t lastDepth = 0;
  float drawScale = 0;     // 0.4 for thumbnails, 1.0 at full size
  float degreeFactor = 0;  // degrees to radians
};

}  // namespace fractales
