/*
 * Runs the program's own loader over catalogue lines inside an UnattendedProgram and turns the
 * outcome into plain values. AttemptLoadLines is the shared step: it catches the ProgramExit of a
 * stop and keeps what was read. AttemptLoad returns that as it is, while LoadCatalogueLines fails
 * on a stop and then applies CheckDrawingSizes. SegmentsPerDrawing supplies the counts those
 * limits are compared with.
 */
#include "lesson/tracing/loaded_catalogue.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "lesson/tracing/unattended_program.h"
#include "program/drawing/drawing_state.h"
#include "program/drawing/tracer.h"

namespace fractales {
namespace {

// Reads on from where the loader finished, so it must follow LoadCatalogue. The place is noted
// before the first read moves past it. An unreadable item counts once and ends the count: 1, 2, x,
// 4 left over give 3.
void CountLeftOver(ItemReader& reader, LoadedCatalogue& loaded) {
  if (reader.AtEnd()) return;
  loaded.leftOverPlace = reader.NextPlace();
  try {
    while (!reader.AtEnd()) {
      reader.ReadSingle();
      ++loaded.itemsLeftOver;
    }
  } catch (const ProgramExit&) {
    ++loaded.itemsLeftOver;  // not even a number; the loader never gets there
  }
}

AttemptedLoad AttemptLoadLines(std::span<const CatalogueLine> lines, std::string_view source) {
  const auto program = std::make_unique<UnattendedProgram>(CatalogueTextSource{lines, source});
  ProgramState& state = program->state;
  AttemptedLoad attempt;
  attempt.loaded.source = source;
  try {
    state.drawing.currentFigure = kFigureCount;
    LoadCatalogue(state);
    // Taken before CountLeftOver, which goes on reading through the same reader.
    attempt.loaded.itemsRead = state.reader.ItemsRead();
    CountLeftOver(state.reader, attempt.loaded);
  } catch (const ProgramExit& exit) {
    attempt.stop = exit.stop;
    attempt.loaded.itemsRead = state.reader.ItemsRead();
  }
  // Copied on both paths, so after a stop it still holds what the loader had stored by then.
  attempt.loaded.catalogue = state.catalogue;
  return attempt;
}

// Sticks at the largest value on overflow. SegmentsPerDrawing may already return that value, so a
// plain addition could overflow.
std::int64_t Sum(std::int64_t a, std::int64_t b) {
  std::int64_t sum = 0;
  return __builtin_add_overflow(a, b, &sum) ? std::numeric_limits<std::int64_t>::max() : sum;
}

}  // namespace

Checked<void> CheckDrawingSizes(const FigureCatalogue& catalogue, std::string_view source) {
  for (int number = 1; number <= kFigureCount; ++number) {
    const Figure& figure = catalogue.figures[static_cast<std::size_t>(number)];
    const auto refused = [&](const std::string& field, int value, const std::string& drawing, std::int64_t segments) {
      return Failed((source.empty() ? std::string() : std::string(source) + ": ") + "figure " +
                     std::to_string(number) + ", " + field + " " + std::to_string(value) + ": " + drawing +
                     " would draw " + std::to_string(segments) + " segments, more than the " +
                     std::to_string(kMostSegmentsOfADrawing) + " a drawing may take");
    };
    // The orders past the record's slots are never traced, so the sums stop there.
    std::int64_t show = 0;
    // With segmentCount 4, repeatLimit 2 and stepLimit 3, and every order traceable, orders 1 to 4
    // add up to 3 + 12 + 48 + 192 = 255.
    for (int order = 1; order <= figure.stepLimit + 1 && order < kSideLengthSlots; ++order) {
      show = Sum(show, SegmentsPerDrawing(figure, order));
    }
    if (show > kMostSegmentsOfADrawing) {
      return refused("stepLimit", figure.stepLimit,
                     "the step-by-step show (orders 1 to " + std::to_string(std::min<int>(figure.stepLimit + 1, kSideLengthSlots - 1)) + ")", show);
    }
    const int thumbnail = OrderOfDepth(figure.thumbDepth);
    if (SegmentsPerDrawing(figure, thumbnail) > kMostSegmentsOfADrawing) {
      return refused("thumbDepth", figure.thumbDepth, "the gallery's thumbnail (order " + std::to_string(thumbnail) + ")",
                     SegmentsPerDrawing(figure, thumbnail));
    }
    for (int order = 1; order <= figure.orderCount && order < kSideLengthSlots; ++order) {
      if (SegmentsPerDrawing(figure, order) > kMostSegmentsOfADrawing) {
        return refused("orderCount", figure.orderCount, "order " + std::to_string(order),
                       SegmentsPerDrawing(figure, order));
      }
    }
  }
  return {};
}

Checked<LoadedCatalogue> LoadCatalogueLines(std::span<const CatalogueLine> lines, std::string_view source) {
  AttemptedLoad attempt = AttemptLoadLines(lines, source);
  // The stop comes first, so a half-read catalogue is never judged by its sizes.
  if (attempt.stop) return Failed(*attempt.stop);
  TRY(CheckDrawingSizes(attempt.loaded.catalogue, source));
  return std::move(attempt.loaded);
}

AttemptedLoad AttemptLoad(const CatalogueFile& file) {
  if (file.Stop()) return {LoadedCatalogue{}, file.Stop()->Line()};
  return AttemptLoadLines(file.Lines(), file.Name());
}

Checked<LoadedCatalogue> LoadCatalogueFile(const CatalogueFile& file) {
  if (file.Stop()) return Failed(file.Stop()->Line());
  return LoadCatalogueLines(file.Lines(), file.Name());
}

Checked<LoadedCatalogue> LoadCatalogueOf(const CatalogueFile* file) {
  if (file == nullptr) return BuiltInCatalogue();
  return LoadCatalogueFile(*file);
}

// value() has no fallback: the built-in text must both load and stay within CheckDrawingSizes.
LoadedCatalogue BuiltInCatalogue() { return LoadCatalogueLines(CatalogueText(), {}).value(); }

std::int64_t SegmentsPerDrawing(const Figure& figure, int order) {
  if (!CanTraceOrder(figure, order) || figure.repeatLimit < 0) return 0;
  // Starts with the passes and multiplies once per level above the first: repeatLimit 2,
  // segmentCount 4 and order 3 give 3, 12, 48.
  std::int64_t segments = figure.repeatLimit + 1;
  for (int level = 1; level < order; ++level) {
    // More than any drawing can be: the count stops at the largest there is.
    if (__builtin_mul_overflow(segments, std::int64_t{figure.segmentCount}, &segments)) {
      return std::numeric_limits<std::int64_t>::max();
    }
  }
  return segments;
}

}  // namespace fractales
