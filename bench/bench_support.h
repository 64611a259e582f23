#pragma once
// A program on the screen model whose key source never presses a key, with
// the catalogue loaded and the gallery's degree factor, ready to trace.

#include <sstream>

#include "common/program_state.h"
#include "drawing/tracer.h"
#include "platform/scripted_keyboard.h"

namespace fractales::bench {

struct QuietProgram {
  QuietProgram() : keys({}, screen), services(screen, keys, errors), state(services) {
    state.drawing.currentFigure = kFigureCount;
    LoadCatalogue(state);
    state.drawing.degreeFactor = 0.0174532924f;
    state.pauseAtFullSize = false;
  }

  // Draws one order of `figure` at full size from its start point.
  void TraceFullSize(int figure, int order) {
    state.drawing.currentFigure = static_cast<std::int16_t>(figure);
    state.drawing.drawScale = 1.0f;
    state.turtle.x = state.CurrentFigure().startX;
    state.turtle.y = state.CurrentFigure().startY;
    state.drawing.firstDepth = state.drawing.lastDepth = static_cast<std::int16_t>(order - 2);
    TraceFigure(state);
  }

  ScreenModel screen;
  ScriptedKeyboard keys;
  std::ostringstream errors;
  Services services;
  ProgramState state;
};

}  // namespace fractales::bench
