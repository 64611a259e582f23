#include "export/traced_figure.h"

#include <iostream>
#include <memory>
#include <stdexcept>

#include "program/program_state.h"
#include "program/drawing/full_size_trace.h"
#include "program/screens/main_loop.h"

namespace fractales {
namespace {

struct SegmentEnd {
  PointF point;
  int colour = 0;
};

// The tracer polls the keyboard right after every segment, when the turtle
// holds the segment's end point: a key source that never has a key can read
// the walk there without touching the drawing itself.
class WalkRecorder final : public KeySource {
 public:
  void Watch(const Turtle& turtle) { turtle_ = &turtle; }
  std::vector<SegmentEnd>& Segments() { return segments_; }

  char ReadKey() override { throw std::logic_error("an export drawing never waits for a key"); }
  KeyText PollKey() override {
    segments_.push_back({PointF{turtle_->x, turtle_->y}, turtle_->colour});
    return {};
  }
  void SetNumLock() override {}

 private:
  const Turtle* turtle_ = nullptr;
  std::vector<SegmentEnd> segments_;
};

// Consecutive orders always differ in colour, so each run of one colour is
// one order; each order starts where the previous one ended.
std::vector<OrderWalk> SplitIntoOrders(PointF start, int firstOrder, const std::vector<SegmentEnd>& segments) {
  std::vector<OrderWalk> walks;
  PointF from = start;
  for (const SegmentEnd& segment : segments) {
    if (walks.empty() || walks.back().colour != segment.colour) {
      walks.push_back({firstOrder + static_cast<int>(walks.size()), segment.colour, {from}});
    }
    walks.back().points.push_back(segment.point);
    from = segment.point;
  }
  return walks;
}

// A program past its start-up: the catalogue loaded, the screen just
// switched to graphics.
struct ExportProgram {
  ExportProgram(KeySource& keys, const CatalogueTextSource& text)
      : services(screen, keys, std::cerr), state(services, text.lines, text.source) {
    StartUp(state);
  }

  ScreenModel screen;
  Services services;
  ProgramState state;
};

}  // namespace

std::size_t FigureDrawing::SegmentCount() const {
  std::size_t count = 0;
  for (const OrderWalk& walk : walks) count += walk.SegmentCount();
  return count;
}

FigureCatalogue LoadedCatalogue(const CatalogueTextSource& text) {
  WalkRecorder noKeys;
  const auto program = std::make_unique<ExportProgram>(noKeys, text);
  return program->state.catalogue;
}

FigureDrawing DrawFigureForExport(int figure, int firstOrder, int lastOrder, const CatalogueTextSource& text) {
  WalkRecorder recorder;
  const auto program = std::make_unique<ExportProgram>(recorder, text);
  ProgramState& state = program->state;
  recorder.Watch(state.turtle);
  state.pauseAtFullSize = false;
  const Figure& drawn = state.catalogue.figures[static_cast<std::size_t>(figure)];
  const PointF start{static_cast<float>(drawn.startX), static_cast<float>(drawn.startY)};
  TraceFullSize(state, figure, firstOrder, lastOrder);

  FigureDrawing drawing;
  drawing.figure = figure;
  drawing.firstOrder = firstOrder;
  drawing.lastOrder = lastOrder;
  drawing.start = start;
  drawing.pixels = std::make_unique<const Framebuffer>(program->screen.Pixels());
  drawing.walks = SplitIntoOrders(start, firstOrder, recorder.Segments());
  return drawing;
}

}  // namespace fractales
