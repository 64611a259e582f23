// The measured dimension's cost as a ratio to tracing the same order once:
// figure 4 at order 6 (100,842 segments), its boxes counted at every size
// over 16 placings of the grid, and the whole measurement (the walk, the
// boxes over the segments and over the screen, the ruler, the distinct
// segments of the overlap's note). Both are timed in the same iterations,
// so a machine's load falls on both alike.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "lesson/measurement/box_count.h"
#include "lesson/measurement/figure_dimension.h"
#include "lesson/numbers/figure_numbers.h"
#include "lesson/numbers/lesson_document.h"
#include "lesson/tracing/loaded_catalogue.h"
#include "lesson/tracing/traced_figure.h"

namespace fractales::bench {
namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

void BM_DimensionAgainstTracing(benchmark::State& run) {
  const FigureCatalogue catalogue = BuiltInCatalogue().catalogue;
  constexpr int kFigure = 4, kOrder = 6;
  const std::vector<WalkPoint> walk = IdealWalkOf(catalogue, kFigure, kOrder);
  const WalkBounds bounds = BoundsOf(walk);
  const double side = catalogue.figures[kFigure].sideLengths[1];
  // Order 1's side over the span 3 five times: the segment of order 6.
  const std::vector<double> sizes = BoxSizes(side, 3, std::max(bounds.Width(), bounds.Height()), side / 243);
  const bool whole = run.range(0) == 1;
  double tracing = 0, measuring = 0;
  for (auto _ : run) {
    Clock::time_point start = Clock::now();
    const FigureDrawing drawing = DrawFigureForExport(catalogue, kFigure, kOrder, kOrder, KeptWalk::kNo);
    benchmark::DoNotOptimize(drawing.pixels->data());
    tracing += Seconds(start);
    start = Clock::now();
    if (whole) {
      const FigureDimension measured = MeasureFigureDimension(catalogue, kFigure, kOrder, kOrder);
      benchmark::DoNotOptimize(measured.orders.data());
    } else {
      const BoxCounts counts = CountWalkBoxesAtSizes(walk, sizes);
      benchmark::DoNotOptimize(counts.counts.data());
    }
    measuring += Seconds(start);
  }
  run.counters["ratio_to_tracing"] = benchmark::Counter(measuring / tracing);
  run.counters["sizes"] = benchmark::Counter(static_cast<double>(sizes.size()));
  run.SetLabel(whole ? "figure 4, order 6: the whole measurement / tracing"
                     : "figure 4, order 6: boxes at every size, 16 placings / tracing");
}
BENCHMARK(BM_DimensionAgainstTracing)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The lesson document of figure 4, the answer key the page builds on each
// change of figure (its numbers worked out once, beforehand, as the page
// keeps them), against tracing its last order, 6, once: the document now
// measures that order's boxes. Arg 0: the key; 1: the blank sheet, which
// measures nothing, for comparison.
void BM_LessonDocumentAgainstTracing(benchmark::State& run) {
  const FigureCatalogue catalogue = BuiltInCatalogue().catalogue;
  constexpr int kFigure = 4;
  const FigureNumbers numbers = NumbersOfFigure(catalogue, kFigure);
  DocumentRequest request;
  request.figure = kFigure;
  request.language = Language::kSpanish;
  request.choice = run.range(0) == 0 ? DocumentChoice::kAnswerKey : DocumentChoice::kBlank;
  const int last = numbers.orders.back().order;
  double tracing = 0, building = 0;
  for (auto _ : run) {
    Clock::time_point start = Clock::now();
    const FigureDrawing drawing = DrawFigureForExport(catalogue, kFigure, last, last, KeptWalk::kNo);
    benchmark::DoNotOptimize(drawing.pixels->data());
    tracing += Seconds(start);
    start = Clock::now();
    const LessonDocument document = LessonDocumentOf(numbers, &catalogue.figures[kFigure], request);
    benchmark::DoNotOptimize(document.laws.data());
    building += Seconds(start);
  }
  run.counters["ratio_to_tracing"] = benchmark::Counter(building / tracing);
  run.SetLabel(std::string("figure 4, to order ") + std::to_string(last) + ": the " +
               (run.range(0) == 0 ? "key's" : "blank sheet's") + " lesson document / tracing that order");
}
BENCHMARK(BM_LessonDocumentAgainstTracing)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fractales::bench
