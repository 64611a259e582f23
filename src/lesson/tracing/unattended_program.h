#pragma once
// The program's own state, loader and tracer, run from outside its screens:
// the lesson loads catalogues and traces figures through it, and watches the
// turtle with a TraceObserver. Large (a whole screen), so it lives on the heap.

#include <memory>
#include <sstream>

#include "program/catalogue/catalogue_text.h"
#include "program/program_state.h"
#include "services/no_keyboard.h"
#include "services/screen_model.h"
#include "services/services.h"

namespace fractales {

struct UnattendedProgram {
  explicit UnattendedProgram(const CatalogueTextSource& text = {})
      : services(screen, keys, errors), state(services, text.lines, text.source) {
    state.pauseAtFullSize = false;
  }

  ScreenModel screen;
  NoKeyboard keys;
  std::ostringstream errors;  // what a fatal stop wrote
  Services services;
  ProgramState state;
};

// A program that has the catalogue loaded, its screen just switched to
// graphics as the program's start-up leaves it.
std::unique_ptr<UnattendedProgram> ProgramWithCatalogue(const FigureCatalogue& catalogue);

}  // namespace fractales
