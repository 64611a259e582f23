#pragma once
// The program's own lines on standard error (and the window's note of a
// saved screenshot): each starts with the program's name, written here and
// nowhere else.

#include <ostream>
#include <string>
#include <string_view>

#include "base/checked.h"

namespace fractales {

// "fractales: LINE", as the program says anything of its own.
inline std::string ProgramLine(std::string_view line) { return "fractales: " + std::string(line); }

// The line and its end, flushed: a stream shared with the program's screen
// output or a test shows it in the order it happened.
inline void SayLine(std::ostream& out, std::string_view line) { out << ProgramLine(line) << "\n" << std::flush; }

// Says why a command failed; its exit status.
inline int Reported(std::ostream& out, const Failure& failure) {
  SayLine(out, failure.message);
  return failure.status;
}

}  // namespace fractales
