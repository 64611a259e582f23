#pragma once
// The two screens that explain the chosen figure: the step-by-step show of its
// orders, then the browser of single orders.

namespace fractales {

struct ProgramState;

void StepByStepShow(ProgramState& state);
void OrderBrowser(ProgramState& state);

}  // namespace fractales
