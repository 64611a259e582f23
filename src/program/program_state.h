#pragma once
// Everything the program keeps for its whole run, gathered in one object so
// that many programs can run side by side (in tests, for instance). The
// procedures of the program take it by reference.

#include "program/catalogue/catalogue_text.h"
#include "program/catalogue/figure_catalogue.h"
#include "program/catalogue/item_reader.h"
#include "program/drawing/drawing_state.h"
#include "program/drawing/trace_observer.h"
#include "program/drawing/turtle.h"
#include "services/services.h"
#include "program/drawing/last_key.h"
#include "program/language.h"

namespace fractales {

struct ProgramState {
  // `catalogueSource` names the file the catalogue text came from, if any.
  explicit ProgramState(Services& services, std::span<const CatalogueLine> catalogueText = CatalogueText(),
                        std::string_view catalogueSource = {})
      : io(services), reader(catalogueText, services, catalogueSource) {}

  Services& io;
  FigureCatalogue catalogue;
  ItemReader reader;
  DrawingState drawing;
  Turtle turtle;
  DirectionTable directions;
  LastKey lastKey;
  // The pause after each depth at full size; an export turns it off.
  bool pauseAtFullSize = true;
  // Told of every segment the tracer draws; none while the program runs.
  TraceObserver* traceObserver = nullptr;
  // The language of the screens' words; nothing else depends on it.
  Language language = Language::kSpanish;

  // Inline: the turtle asks for it at every step.
  const Figure& CurrentFigure() const {
    const int index = drawing.currentFigure;
    return index >= 0 && index < kFigureSlots ? catalogue.figures[static_cast<std::size_t>(index)] : kNoFigure;
  }

 private:
  static const Figure kNoFigure;
};

}  // namespace fractales
