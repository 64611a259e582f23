#include "program/program_state.h"

namespace fractales {

const Figure& ProgramState::CurrentFigure() const {
  static const Figure kNoFigure{};
  const int index = drawing.currentFigure;
  return index >= 0 && index < kFigureSlots ? catalogue.figures[static_cast<std::size_t>(index)] : kNoFigure;
}

}  // namespace fractales
