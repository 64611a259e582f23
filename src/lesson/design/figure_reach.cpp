/*
 * Finds the box a drawing covers by running the program's tracer with an observer that widens the
 * box at each segment's end. Trace loads the figure, order, scale and start into a program state
 * kept between calls, resets the box, runs the tracer and returns the box. The gallery box is in
 * the same pixels, so Within can compare the two.
 */
#include "lesson/design/figure_reach.h"

#include <algorithm>
#include <cmath>

#include "lesson/tracing/unattended_program.h"
#include "program/drawing/drawing_state.h"
#include "program/drawing/trace_observer.h"
#include "program/drawing/tracer.h"
#include "program/program_state.h"
#include "program/screens/gallery.h"

namespace fractales {
namespace {

// The box around every point the turtle reaches.
class ReachWatcher final : public TraceObserver {
 public:
  // Starts from the start point and not from zeros, which would pull the screen's corner into
  // every box.
  void Start(PointF start) { reach = {start.x, start.y, start.x, start.y}; }
  void OrderStarted(int /*order*/, const Turtle& /*turtle*/) override {}
  void SegmentDrawn(const Turtle& turtle) override {
    reach.left = std::min(reach.left, turtle.x), reach.right = std::max(reach.right, turtle.x);
    reach.top = std::min(reach.top, turtle.y), reach.bottom = std::max(reach.bottom, turtle.y);
  }

  Reach reach;
};

}  // namespace

struct ReachTracer::Program {
  // The state keeps the watcher's address, so a Program must not move; ReachTracer holds it on the
  // heap and can't be copied.
  Program() : program(std::make_unique<UnattendedProgram>()) { program->state.traceObserver = &watcher; }
  std::unique_ptr<UnattendedProgram> program;
  ReachWatcher watcher;
};

Reach Reach::Joined(const Reach& other) const {
  return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
          std::max(bottom, other.bottom)};
}

bool Reach::Within(const Reach& inside) const {
  // A point lights the pixel it rounds to.
  return left >= inside.left - 0.5f && top >= inside.top - 0.5f && right < inside.right + 0.5f &&
         bottom < inside.bottom + 0.5f;
}

Reach GalleryCellInside(int number) {
  // Figures count from 1: figure 1 is column 0 of row 0, and figure kGalleryColumns + 1 opens the
  // second row.
  const int column = (number - 1) % kGalleryColumns, row = (number - 1) / kGalleryColumns;
  const float left = static_cast<float>(kGalleryCellWidth * column + 1);
  const float top = static_cast<float>(kGalleryTop + kGalleryCellHeight * row + 1);
  return {left, top, left + kGalleryCellWidth - 2, top + kGalleryCellHeight - 2};
}

ReachTracer::ReachTracer() : program_(std::make_unique<Program>()) {}
ReachTracer::~ReachTracer() = default;

Reach ReachTracer::Trace(const Figure& figure, int number, int order, float scale, PointF start) {
  ProgramState& state = program_->program->state;
  state.catalogue.figures[static_cast<std::size_t>(number)] = figure;
  state.drawing.degreeFactor = kDegreeFactor;
  state.drawing.drawScale = scale;
  state.drawing.currentFigure = static_cast<std::int16_t>(number);
  // First and last depth are equal, so just the one order is traced.
  state.drawing.firstDepth = state.drawing.lastDepth = static_cast<std::int16_t>(DepthOfOrder(order));
  state.turtle.x = start.x;
  state.turtle.y = start.y;
  // Must come before the trace, or the box would still hold the previous drawing.
  program_->watcher.Start(start);
  TraceFigure(state);
  return program_->watcher.reach;
}

}  // namespace fractales
