// The lesson's material as `fractales render` makes it: the table of every
// figure's numbers (each order traced once for its area), a worksheet, and
// an animation, with the size of what is written.

#include <benchmark/benchmark.h>

#include "lesson/tracing/loaded_catalogue.h"
#include "export/animation_gif.h"
#include "lesson/numbers/figure_numbers.h"
#include "lesson/tracing/traced_figure.h"
#include "lesson/numbers/numbers_table.h"
#include "export/worksheet.h"

namespace fractales::bench {
namespace {

void BM_NumbersTableAllFigures(benchmark::State& run) {
  std::size_t bytes = 0;
  for (auto _ : run) {
    const FigureCatalogue catalogue = BuiltInCatalogue().catalogue;
    std::vector<FigureNumbers> figures;
    for (int figure = 1; figure <= kFigureCount; ++figure) figures.push_back(NumbersOfFigure(catalogue, figure));
    const std::string text = NumbersTable(figures, static_cast<TableFormat>(run.range(0)));
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  run.counters["bytes"] = benchmark::Counter(static_cast<double>(bytes));
  run.SetLabel(run.range(0) == 0 ? "text" : run.range(0) == 1 ? "csv" : "json");
}
BENCHMARK(BM_NumbersTableAllFigures)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// Figure 4, orders 1 to 6: the largest drawing, 100,842 segments in its last box.
void BM_WorksheetFigure4(benchmark::State& run) {
  WorksheetOptions options;
  options.figure = 4;
  options.firstOrder = 1;
  options.lastOrder = 6;
  options.format = static_cast<SheetFormat>(run.range(0));
  std::size_t bytes = 0;
  for (auto _ : run) {
    const std::vector<std::uint8_t> sheet = EncodeWorksheet(BuiltInCatalogue().catalogue, options).value();
    bytes = sheet.size();
    benchmark::DoNotOptimize(sheet.data());
  }
  run.counters["bytes"] = benchmark::Counter(static_cast<double>(bytes));
  run.SetLabel(options.format == SheetFormat::kPdf ? "pdf" : "svg");
}
BENCHMARK(BM_WorksheetFigure4)->Arg(static_cast<int>(SheetFormat::kPdf))->Arg(static_cast<int>(SheetFormat::kSvg))
    ->Unit(benchmark::kMillisecond);

// Figure 4, orders 1 to 5, the default 12 s, at zoom 1 and 4.
void BM_AnimationFigure4(benchmark::State& run) {
  const AnimationOptions options{4, 1, 5, kDefaultAnimationSeconds, static_cast<int>(run.range(0))};
  std::size_t bytes = 0;
  for (auto _ : run) {
    const std::vector<std::uint8_t> gif = EncodeAnimation(BuiltInCatalogue().catalogue, options).value();
    bytes = gif.size();
    benchmark::DoNotOptimize(gif.data());
  }
  run.counters["bytes"] = benchmark::Counter(static_cast<double>(bytes));
  run.SetLabel("orders 1-5, zoom " + std::to_string(options.zoom));
}
BENCHMARK(BM_AnimationFigure4)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fractales::bench
