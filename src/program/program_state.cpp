/*
 * Defines the all-zero figure that CurrentFigure() returns for an index outside the slots.
 */
#include "program/program_state.h"

namespace fractales {

const Figure ProgramState::kNoFigure{};

}  // namespace fractales
