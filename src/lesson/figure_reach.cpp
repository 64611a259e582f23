/*
 * Finds the box a drawing covers by standing in for the keyboard: the tracer's key polls are the
 * moments when the box is widened. A private program state, with its own screen and error stream,
 * is reused from one trace to the next, and each trace sets its figure, scale, order and start
 * afresh. A separate function counts an order's segments by arithmetic, without tracing.
 */
#include "lesson/figure_reach.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "program/drawing/drawing_state.h"
#include "program/drawing/tracer.h"
#include "program/program_state.h"

namespace fractales {
namespace {

// The tracer polls the keyboard right after every segment, when the turtle
// holds the segment's end: a key source that never has a key keeps the box
// there without touching the drawing.
class ReachWatcher final : public KeySource {
 public:
  void Watch(const Turtle& turtle) { turtle_ = &turtle; }
  void Start(PointF start) { reach = {start.x, start.y, start.x, start.y}; }

  // Answers at once, so a read never waits for a person.
  char ReadKey() override { return ' '; }
  KeyText PollKey() override {
    reach.left = std::min(reach.left, turtle_->x), reach.right = std::max(reach.right, turtle_->x);
    reach.top = std::min(reach.top, turtle_->y), reach.bottom = std::max(reach.bottom, turtle_->y);
    return {};
  }
  void SetNumLock() override {}

  Reach reach;

 private:
  const Turtle* turtle_ = nullptr;
};

}  // namespace

// Members are built in the order declared: services needs the screen, watcher and errors, and the
// state needs services. The watcher gets the turtle in the constructor's body, once the state
// exists.
struct ReachTracer::Program {
  Program() : services(screen, watcher, errors), state(services) {
    state.pauseAtFullSize = false;
    watcher.Watch(state.turtle);
  }
  ScreenModel screen;
  ReachWatcher watcher;
  std::ostringstream errors;
  Services services;
  ProgramState state;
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

ReachTracer::ReachTracer() : program_(std::make_unique<Program>()) {}
ReachTracer::~ReachTracer() = default;

Reach ReachTracer::Trace(const Figure& figure, int number, int order, float scale, PointF start) {
  ProgramState& state = program_->state;
  state.catalogue.figures[static_cast<std::size_t>(number)] = figure;
  state.drawing.degreeFactor = kDegreeFactor;
  state.drawing.drawScale = scale;
  state.drawing.currentFigure = static_cast<std::int16_t>(number);
  state.drawing.firstDepth = state.drawing.lastDepth = static_cast<std::int16_t>(DepthOfOrder(order));
  state.turtle.x = start.x;
  state.turtle.y = start.y;
  // The box restarts at this trace's start point; without this it would keep growing over earlier
  // drawings.
  program_->watcher.Start(start);
  TraceFigure(state);
  return program_->watcher.reach;
}

// Sides times segmentCount for each order after the first: 3 sides and 4 segments give 3, 12, 48.
// Negative inputs count as zero.
std::int64_t SegmentsOfOrder(const Figure& figure, int order) {
  constexpr std::int64_t kSaturated = std::int64_t{1} << 50;
  std::int64_t segments = std::max<std::int64_t>(figure.repeatLimit + 1, 0);
  // Stopping at 2^50 leaves room for one more multiplication by up to 2^13 within 64 bits; the
  // result is then cut to the cap.
  for (int k = 2; k <= order && segments < kSaturated; ++k) segments *= std::max<std::int64_t>(figure.segmentCount, 0);
  return std::min(segments, kSaturated);
}

}  // namespace fractales
