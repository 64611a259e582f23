// A whole headless session: the gallery, every figure's step-by-step show and
// every order in its browser, driven by a key script, from start-up to F.

#include <benchmark/benchmark.h>

#include <sstream>

#include "scripts/headless_session.h"
#include "scripts/key_script.h"
#include "tour_script.h"

namespace fractales::bench {
namespace {

void BM_WholeHeadlessTour(benchmark::State& run) {
  const KeyScript script = ParseKeyScript(BuiltInTourScript()).value();
  std::uint64_t lines = 0;
  for (auto _ : run) {
    std::ostringstream errors;
    HeadlessSession session(script, errors);
    const RunOutcome outcome = session.Run();
    if (outcome.end != RunEnd::kEndProgram) {
      run.SkipWithError("the tour did not end with F");
      break;
    }
    lines += session.Screen().DrawLineCount();
  }
  run.counters["lines_per_second"] = benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeHeadlessTour)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fractales::bench
