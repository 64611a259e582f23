// The line rule alone, on the short segments the tracer makes (well under a
// pixel to a few pixels) and on long lines across the screen.

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "services/line_rasteriser.h"
#include "services/screen_model.h"

namespace fractales::bench {
namespace {

// A walk of `count` steps of at most `reach` pixels on each axis, kept on the
// screen, as pixel end points.
std::vector<PixelPoint> Walk(std::size_t count, int reach) {
  std::mt19937 random(2024);
  std::uniform_int_distribution<int> step(-reach, reach);
  std::vector<PixelPoint> points{{320, 240}};
  while (points.size() < count) {
    const PixelPoint& last = points.back();
    points.push_back({std::clamp<std::int64_t>(last.x + step(random), 0, kScreenWidth - 1),
                      std::clamp<std::int64_t>(last.y + step(random), 0, kScreenHeight - 1)});
  }
  return points;
}

// Lines between random points on the edges of the screen.
std::vector<PixelPoint> Crossings(std::size_t count) {
  std::mt19937 random(1987);
  std::uniform_int_distribution<int> x(0, kScreenWidth - 1), y(0, kScreenHeight - 1), side(0, 3);
  std::vector<PixelPoint> points;
  while (points.size() < count) {
    switch (side(random)) {
      case 0: points.push_back({x(random), 0}); break;
      case 1: points.push_back({x(random), kScreenHeight - 1}); break;
      case 2: points.push_back({0, y(random)}); break;
      default: points.push_back({kScreenWidth - 1, y(random)}); break;
    }
  }
  return points;
}

void RasteriseAll(benchmark::State& run, const std::vector<PixelPoint>& points) {
  Framebuffer pixels{};
  std::size_t lines = 0;
  for (auto _ : run) {
    for (std::size_t i = 1; i < points.size(); ++i) RasteriseLine(pixels, points[i - 1], points[i], 3);
    lines += points.size() - 1;
    benchmark::DoNotOptimize(pixels);
  }
  run.counters["lines_per_second"] = benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kIsRate);
}

void BM_RasteriseShortLines(benchmark::State& run) { RasteriseAll(run, Walk(4096, static_cast<int>(run.range(0)))); }
BENCHMARK(BM_RasteriseShortLines)->Arg(1)->Arg(3);

void BM_RasteriseLongLines(benchmark::State& run) { RasteriseAll(run, Crossings(256)); }
BENCHMARK(BM_RasteriseLongLines);

// The whole DrawLine of the screen model on the tracer's sub-pixel steps:
// rounding to pixels, the line rule and the bookkeeping.
void BM_ScreenDrawLineSubPixel(benchmark::State& run) {
  ScreenModel screen;
  std::mt19937 random(7);
  std::uniform_real_distribution<float> step(-0.6f, 0.6f);
  std::vector<PointF> points{{320.0f, 240.0f}};
  while (points.size() < 4096) points.push_back({points.back().x + step(random), points.back().y + step(random)});
  for (auto _ : run) {
    screen.DrawLine(points[0], points[0]);
    for (std::size_t i = 1; i < points.size(); ++i) screen.DrawLine(points[i], 4);
  }
  run.counters["lines_per_second"] = benchmark::Counter(static_cast<double>(run.iterations() * points.size()),
                                                        benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ScreenDrawLineSubPixel);

}  // namespace
}  // namespace fractales::bench
