#pragma once
// What looks at the tracer's work from outside the screens (the exports,
// the catalogue's check, the lesson's numbers): told where each order starts
// and where each segment ends, exactly as the turtle holds them. The program
// itself has none, and then the tracer does nothing more than it always did.

namespace fractales {

struct Turtle;

class TraceObserver {
 public:
  virtual ~TraceObserver() = default;
  // The turtle stands where `order` starts, in its colour.
  virtual void OrderStarted(int order, const Turtle& turtle) = 0;
  // The turtle has just drawn a segment and stands at its end.
  virtual void SegmentDrawn(const Turtle& turtle) = 0;
};

}  // namespace fractales
