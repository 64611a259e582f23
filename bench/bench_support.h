#pragma once
// A program on the screen model whose key source never presses a key, with
// the catalogue loaded and the gallery's degree factor, ready to trace.

#include <sstream>

#include "program/program_state.h"
#include "program/drawing/full_size_trace.h"
#include "scripts/scripted_keyboard.h"

namespace fractales::bench {

struct QuietProgram {
  QuietProgram() : keys({}, screen), services(screen, keys, errors), state(services) {
    state.drawing.currentFigure = kFigureCount;
    LoadCatalogue(state);
    state.pauseAtFullSize = false;
  }

  // Draws one order of `figure` at full size from its start point.
  void TraceFullSize(int figure, int order) {
    fractales::TraceFullSize(state, figure, order, order);
  }

  ScreenModel screen;
  ScriptedKeyboard keys;
  std::ostringstream errors;
  Services services;
  ProgramState state;
};

}  // namespace fractales::bench
