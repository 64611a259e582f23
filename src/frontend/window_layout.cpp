#include "frontend/window_layout.h"

#include <algorithm>

#include "services/screen_geometry.h"

namespace fractales {

int FittingScale(int drawableWidth, int drawableHeight) {
  return std::max(1, std::min(drawableWidth / kScreenWidth, drawableHeight / kScreenHeight));
}

int InitialScale(int usableWidth, int usableHeight) {
  // 90% in whole pixels, rounded down: a factor that needs 90.1% is too big.
  return FittingScale(usableWidth * 9 / 10, usableHeight * 9 / 10);
}

PixelRect CentredScreen(int drawableWidth, int drawableHeight, int scale) {
  const int width = kScreenWidth * scale;
  const int height = kScreenHeight * scale;
  return PixelRect{(drawableWidth - width) / 2, (drawableHeight - height) / 2, width, height};
}

}  // namespace fractales
