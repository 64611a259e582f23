// Tracing one figure at its highest order into the screen model: the turtle,
// the line rule and a key poll for every segment, as the program draws.

#include <benchmark/benchmark.h>

#include "bench_support.h"

namespace fractales::bench {
namespace {

void BM_TraceHighestOrder(benchmark::State& run) {
  QuietProgram program;
  const int figure = static_cast<int>(run.range(0));
  const int order = program.state.catalogue.figures[static_cast<std::size_t>(figure)].orderCount;
  const std::uint64_t linesBefore = program.screen.DrawLineCount();
  for (auto _ : run) {
    program.TraceFullSize(figure, order);
    benchmark::DoNotOptimize(program.state.turtle);
  }
  // Each depth starts with one point; every other DrawLine is a segment.
  const auto segments = static_cast<double>(program.screen.DrawLineCount() - linesBefore - run.iterations());
  run.counters["segments"] = benchmark::Counter(segments / static_cast<double>(run.iterations()));
  run.counters["segments_per_second"] = benchmark::Counter(segments, benchmark::Counter::kIsRate);
  run.SetLabel("figure " + std::to_string(figure) + ", order " + std::to_string(order));
}
BENCHMARK(BM_TraceHighestOrder)->DenseRange(1, kFigureCount)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fractales::bench
