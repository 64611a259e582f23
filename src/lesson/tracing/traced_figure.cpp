/*
 * Runs the program's tracer over a range of orders in a fresh UnattendedProgram.
 * DrawFigureForExport listens with a WalkRecorder if the walk is kept, then gathers pixels and
 * walks into a FigureDrawing. TraceFigureForExport passes the caller's observer instead and lets
 * the program go afterwards.
 */
#include "lesson/tracing/traced_figure.h"

#include "lesson/tracing/unattended_program.h"
#include "program/drawing/full_size_trace.h"

namespace fractales {
namespace {

class WalkRecorder final : public TraceObserver {
 public:
  void OrderStarted(int order, const Turtle& turtle) override {
    // The starting position opens the list, so an order has one point more than it has segments,
    // which OrderWalk::SegmentCount relies on.
    walks_.push_back({order, turtle.colour, {PointF{turtle.x, turtle.y}}});
  }
  // Needs an earlier OrderStarted: back() on an empty list is undefined.
  void SegmentDrawn(const Turtle& turtle) override { walks_.back().points.push_back(PointF{turtle.x, turtle.y}); }

  std::vector<OrderWalk> Walks() && { return std::move(walks_); }

 private:
  std::vector<OrderWalk> walks_;
};

std::unique_ptr<UnattendedProgram> Traced(const FigureCatalogue& catalogue, int figure, int firstOrder, int lastOrder,
                                          TraceObserver* observer) {
  auto program = ProgramWithCatalogue(catalogue);
  program->state.traceObserver = observer;
  TraceFullSize(program->state, figure, firstOrder, lastOrder);
  return program;
}

}  // namespace

std::size_t FigureDrawing::SegmentCount() const {
  std::size_t count = 0;
  for (const OrderWalk& walk : walks) count += walk.SegmentCount();
  return count;
}

FigureDrawing DrawFigureForExport(const FigureCatalogue& catalogue, int figure, int firstOrder, int lastOrder,
                                  KeptWalk kept) {
  // Declared before the program, whose state keeps a bare pointer to it.
  WalkRecorder recorder;
  const auto program = Traced(catalogue, figure, firstOrder, lastOrder, kept == KeptWalk::kYes ? &recorder : nullptr);

  const Figure& drawn = catalogue.figures[static_cast<std::size_t>(figure)];
  FigureDrawing drawing;
  drawing.figure = figure;
  drawing.firstOrder = firstOrder;
  drawing.lastOrder = lastOrder;
  drawing.start = PointF{static_cast<float>(drawn.startX), static_cast<float>(drawn.startY)};
  // The drawing needs its own pixels, because the program and its screen are destroyed on return.
  drawing.pixels = std::make_unique<const Framebuffer>(program->screen.Pixels());
  drawing.walks = std::move(recorder).Walks();
  return drawing;
}

void TraceFigureForExport(const FigureCatalogue& catalogue, int figure, int firstOrder, int lastOrder,
                          TraceObserver& observer) {
  Traced(catalogue, figure, firstOrder, lastOrder, &observer);
}

}  // namespace fractales
