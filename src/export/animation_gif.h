#pragma once
// The step-by-step show's growth as a looping GIF: each order drawn over the
// earlier ones in its own colour, segment after segment at a steady frame
// rate (each frame held longer where a figure has too few segments for the
// seconds asked), each completed order held a moment and the last one longer; no
// texts. The colour table holds the palette's colours that are shown, and
// each frame after the first stores only the rectangle that changed, in
// whichever of the ways that show the same picture packs smallest. The last
// frame is the export's drawing of the same orders, pixel for pixel.

#include <cstdint>
#include <optional>
#include <vector>

#include "base/checked.h"
#include "export/encoding.h"
#include "program/catalogue/figure_catalogue.h"
#include "program/language.h"

namespace fractales {

inline constexpr double kDefaultAnimationSeconds = 12;

struct AnimationOptions {
  int figure = 0;
  int firstOrder = 0;
  int lastOrder = 0;
  double seconds = kDefaultAnimationSeconds;  // the whole, about
  int zoom = 1;
  // "Orden k" ("Order k") in the text rows over the drawing, in the
  // program's own font; none: no words, as the show's drawings have.
  std::optional<Language> captions;
};

inline constexpr double kLongestAnimationSeconds = 600;
inline constexpr int kLargestAnimationZoom = 8;
// In hundredths of a second, the GIF's unit.
inline constexpr int kFrameDelay = 5;
inline constexpr int kOrderHold = 50;
inline constexpr int kLastHold = 300;

// The shortest animation of `orderCount` orders: its holds and a second of
// growth.
double ShortestAnimationSeconds(int orderCount);

// The whole file. The caller keeps the options within their ranges.
Checked<Bytes> EncodeAnimation(const FigureCatalogue& catalogue, const AnimationOptions& options);

}  // namespace fractales
