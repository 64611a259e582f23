// Placeholder until the SDL2 window backend lands: runs headless with a note.
#include <iostream>

#include "app/commands.h"

namespace fractales {

int RunWindowCommand(const CommandLine& line) {
  std::cerr << "fractales: this build has no window yet; running headless (see --help)\n";
  return RunHeadlessCommand(line);
}

}  // namespace fractales
