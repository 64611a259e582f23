#pragma once
// The program's entry and its main loop: load the catalogue, switch to
// graphics, then gallery, choice and explanation until the user asks to end.

namespace fractales {

struct ProgramState;

// Never returns normally: the program ends by EndProgram (or a fatal stop),
// which the platform turns into a ProgramExit.
[[noreturn]] void RunProgram(ProgramState& state);

// The steps before the main loop: clear, load the catalogue, graphics on.
void StartUp(ProgramState& state);
// One pass of the main loop: the gallery, the choice, and either the end or
// the explanation screens followed by a cleared screen.
void MainLoopPass(ProgramState& state);

}  // namespace fractales
