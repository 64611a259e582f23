/*
 * Shows the current figure on two screens: one draws its orders in a single run, the other the
 * order whose digit the user types. Both move the turtle to the start point and set the depths
 * before calling TraceFigure. Neither sets drawScale or degreeFactor, so these must be in place
 * beforehand.
 */
#include "program/screens/explanation_screens.h"

#include "program/program_state.h"
#include "base/rounding.h"
#include "program/drawing/tracer.h"
#include "program/screens/screen_text.h"

namespace fractales {
namespace {

void MoveToStartPoint(ProgramState& state) {
  state.turtle.x = state.CurrentFigure().startX;
  state.turtle.y = state.CurrentFigure().startY;
}

void WriteBrowserPrompt(ProgramState& state) {
  state.io.LocateCursor(1, 1);
  PrintProgramText(state, ScreenText::kBrowserQuestion, LineEnd::kYes);
  state.io.LocateCursor(2, 1);
  PrintProgramText(state, ScreenText::kBrowserRequest, LineEnd::kNo);
  state.io.PrintNumber(state.CurrentFigure().orderCount, LineEnd::kNo);
  PrintProgramText(state, ScreenText::kBrowserRequestEnd, LineEnd::kYes);
}

void DrawRequestedOrder(ProgramState& state, float requestedOrder) {
  state.io.ClearScreen();
  MoveToStartPoint(state);
  state.io.LocateCursor(1, 1);
  PrintProgramText(state, ScreenText::kOrderDrawn, LineEnd::kNo);
  state.io.PrintNumber(requestedOrder, LineEnd::kYes);
  PrintProgramText(state, ScreenText::kPressAnyKey, LineEnd::kYes);
  std::int16_t depth = 0;
  // Key 5 gives depth 5 - 2 = 3, and key 1 gives depth -1.
  RoundToInt16(static_cast<double>(requestedOrder) - kOrderAtDepthZero, depth);
  state.drawing.firstDepth = state.drawing.lastDepth = depth;
  TraceFigure(state);
}

}  // namespace

void StepByStepShow(ProgramState& state) {
  MoveToStartPoint(state);
  state.io.LocateCursor(1, 1);
  PrintProgramText(state, ScreenText::kShowTitle, LineEnd::kYes);
  PrintProgramText(state, ScreenText::kPressAnyKey, LineEnd::kYes);
  state.drawing.firstDepth = -1;
  // With a stepLimit of 4 the last depth is 3, so orders 1 to 5 are drawn.
  state.drawing.lastDepth = static_cast<std::int16_t>(state.CurrentFigure().stepLimit - 1);
  TraceFigure(state);
}

void OrderBrowser(ProgramState& state) {
  state.io.ClearScreen();
  WriteBrowserPrompt(state);
  state.lastKey.Assign(state.io.ReadKey());
  float requestedOrder = LastKeyValue(state.lastKey);
  while (requestedOrder > 0 && requestedOrder <= static_cast<float>(state.CurrentFigure().orderCount)) {
    DrawRequestedOrder(state, requestedOrder);
    // The key that ends the tracer's pause is the next request. A key pressed during the drawing
    // leaves a blank instead, which reads as 0 and ends the loop.
    requestedOrder = LastKeyValue(state.lastKey);
  }
}

}  // namespace fractales
