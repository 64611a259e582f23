#pragma once
// Where a drawing of one figure reaches on the screen: the box around every
// point the program's tracer takes the turtle to, for one order at a scale,
// from a start point.

#include <memory>

#include "program/catalogue/figure_catalogue.h"
#include "services/screen_geometry.h"

namespace fractales {

struct Reach {
  float left = 0, top = 0, right = 0, bottom = 0;

  float Width() const { return right - left; }
  float Height() const { return bottom - top; }
  Reach Joined(const Reach& other) const;
  Reach Moved(float dx, float dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
  // Whether the pixels it lights (the rounded points) lie inside the box of
  // pixels `inside`, edges included.
  bool Within(const Reach& inside) const;
};

// The pixels of figure `number`'s gallery cell inside its grid lines.
Reach GalleryCellInside(int number);

class ReachTracer {
 public:
  ReachTracer();
  ~ReachTracer();
  ReachTracer(const ReachTracer&) = delete;
  ReachTracer& operator=(const ReachTracer&) = delete;

  // The figure is traced as figure `number` of a catalogue of its own; the
  // order must have a side length (1 to orderCount).
  Reach Trace(const Figure& figure, int number, int order, float scale, PointF start);

 private:
  struct Program;
  std::unique_ptr<Program> program_;
};

}  // namespace fractales
