#pragma once
// The step-by-step show's growth as the animation's frames: the tracer's
// walk replayed onto a screen, each order's segments spread over its share
// of the frames, each frame handed on as soon as it is drawn with the
// rectangle it changed and how long it shows.

#include <functional>
#include <optional>

#include "export/animation_gif.h"
#include "lesson/tracing/traced_figure.h"
#include "program/language.h"
#include "services/screen_model.h"

namespace fractales {

inline constexpr int kCentisecondsPerSecond = 100;

struct Rectangle {
  int left = 0, top = 0, width = 0, height = 0;
};

// One frame as it goes to the file: the screen before and after it, the
// rectangle that holds every pixel it changed, and how long it shows.
struct Frame {
  const Framebuffer& before;
  const Framebuffer& after;
  Rectangle changed;  // in screen pixels
  int delay = kFrameDelay;
  bool whole = false;  // the first: the whole screen, nothing to show through
};

// Hands each frame to `put` as soon as it is drawn: a long animation is never
// held in memory whole. Only the rectangle the segments touched is compared
// with the frame before, and only what changed is copied. "Orden k" in the
// text rows while order k grows, in the words of `captions`, if given.
void GrowFrames(const FigureDrawing& drawing, double seconds, std::optional<Language> captions,
                const std::function<void(const Frame&)>& put);

}  // namespace fractales
