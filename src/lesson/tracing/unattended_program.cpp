/*
 * Builds a program ready to trace: the catalogue is copied into fresh state, then graphics mode is
 * set.
 */
#include "lesson/tracing/unattended_program.h"

namespace fractales {

std::unique_ptr<UnattendedProgram> ProgramWithCatalogue(const FigureCatalogue& catalogue) {
  auto program = std::make_unique<UnattendedProgram>();
  program->state.catalogue = catalogue;
  program->services.SetGraphicsMode();
  return program;
}

}  // namespace fractales
