#pragma once
// Everything the program keeps for its whole run, gathered in one object so
// that many programs can run side by side (in tests, for instance). The
// procedures of the program take it by reference.

#include "catalogue/catalogue_text.h"
#include "catalogue/figure_catalogue.h"
#include "catalogue/item_reader.h"
#include "drawing/drawing_state.h"
#include "drawing/turtle.h"
#include "platform/services.h"
#include "screens/last_key.h"

namespace fractales {

struct ProgramState {
  explicit ProgramState(Services& services, std::span<const CatalogueLine> catalogueText = CatalogueText())
      : io(services), reader(catalogueText, services) {}

  Services& io;
  FigureCatalogue catalogue;
  ItemReader reader;
  DrawingState drawing;
  Turtle turtle;
  LastKey lastKey;
  // The pause after each depth at full size; an export turns it off.
  bool pauseAtFullSize = true;

  const Figure& CurrentFigure() const;
};

}  // namespace fractales
