/*
 * Runs the program as an endless cycle of gallery, key choice and explanation, with the chosen
 * figure passed between screens in the shared state.
 */
#include "program/screens/main_loop.h"

#include "program/catalogue/figure_catalogue.h"
#include "program/program_state.h"
#include "base/rounding.h"
#include "program/screens/explanation_screens.h"
#include "program/screens/gallery.h"

namespace fractales {

namespace {

constexpr std::string_view kChoiceKeys = "123456Ff";

void WaitForChoice(ProgramState& state) {
  do {
    state.lastKey.Assign(state.io.ReadKey());
  } while (kChoiceKeys.find(state.lastKey.Read()) == std::string_view::npos);
}

}  // namespace

void StartUp(ProgramState& state) {
  state.drawing.currentFigure = kFigureCount;
  state.io.ClearScreen();
  LoadCatalogue(state);
  state.io.SetGraphicsMode();
}

void MainLoopPass(ProgramState& state) {
  DrawGallery(state);
  WaitForChoice(state);
  state.io.ClearScreen();
  // DrawGallery left the thumbnail scale here.
  state.drawing.drawScale = 1.0f;
  // Must precede the explanation screens: drawing the thumbnails moved currentFigure past the last
  // figure.
  RoundToInt16(LastKeyValue(state.lastKey), state.drawing.currentFigure);
  // EndProgram leaves by an exception, so the screens below never run with figure 0.
  if (state.drawing.currentFigure == 0) state.io.EndProgram();
  StepByStepShow(state);
  OrderBrowser(state);
  state.io.ClearScreen();
}

void RunProgram(ProgramState& state) {
  StartUp(state);
  for (;;) MainLoopPass(state);
}

}  // namespace fractales
