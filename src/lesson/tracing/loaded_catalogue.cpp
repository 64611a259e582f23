#include "lesson/tracing/loaded_catalogue.h"

#include <limits>
#include <memory>

#include "lesson/tracing/unattended_program.h"
#include "program/drawing/tracer.h"

namespace fractales {
namespace {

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
    attempt.loaded.itemsRead = state.reader.ItemsRead();
    CountLeftOver(state.reader, attempt.loaded);
  } catch (const ProgramExit& exit) {
    attempt.stop = exit.stop;
    attempt.loaded.itemsRead = state.reader.ItemsRead();
  }
  attempt.loaded.catalogue = state.catalogue;
  return attempt;
}

}  // namespace

Checked<LoadedCatalogue> LoadCatalogueLines(std::span<const CatalogueLine> lines, std::string_view source) {
  AttemptedLoad attempt = AttemptLoadLines(lines, source);
  if (attempt.stop) return Failed(*attempt.stop);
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

LoadedCatalogue BuiltInCatalogue() { return LoadCatalogueLines(CatalogueText(), {}).value(); }

std::int64_t SegmentsPerDrawing(const Figure& figure, int order) {
  if (!CanTraceOrder(figure, order) || figure.repeatLimit < 0) return 0;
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
