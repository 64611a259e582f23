/*
 * Fills figure records 1 to currentFigure from the state's item reader. The reader only moves
 * forward, so the order of the reads here is the layout of the text. currentFigure must be set
 * first: at its initial 0 nothing is loaded.
 */
#include "program/catalogue/figure_catalogue.h"

#include "program/program_state.h"

namespace fractales {
namespace {

[[noreturn]] void OutOfRange(ProgramState& state) {
  state.io.FatalStop("Subscript out of range", state.reader.NextPlace());
}

void LoadFigure(ProgramState& state, Figure& figure) {
  ItemReader& reader = state.reader;
  std::int16_t* const header[] = {&figure.segmentCount, &figure.turnAngle0, &figure.turnAngle1, &figure.turnAngle3,
                                  &figure.repeatLimit,  &figure.reservedField, &figure.stepLimit, &figure.orderCount,
                                  &figure.startX,       &figure.startY,      &figure.thumbX,     &figure.thumbY,
                                  &figure.thumbDepth};
  for (std::int16_t* field : header) *field = reader.ReadInteger();
  for (int i = 1; i <= figure.segmentCount; ++i) {
    // turnCodes starts at slot 0, so 21 segments fit and i = 22 stops before its item is read.
    if (i - 1 >= kTurnCodeSlots) OutOfRange(state);
    figure.turnCodes[static_cast<std::size_t>(i - 1)] = reader.ReadInteger();
  }
  for (int k = 1; k <= figure.orderCount; ++k) {
    // Slot 0 stays unused, so order 10 is the last that fits.
    if (k >= kSideLengthSlots) OutOfRange(state);
    figure.sideLengths[static_cast<std::size_t>(k)] = reader.ReadSingle();
  }
}

}  // namespace

void LoadCatalogue(ProgramState& state) {
  for (int f = 1; f <= state.drawing.currentFigure; ++f) {
    if (f >= kFigureSlots) OutOfRange(state);
    LoadFigure(state, state.catalogue.figures[static_cast<std::size_t>(f)]);
  }
}

}  // namespace fractales
