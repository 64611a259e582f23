#pragma once
// The process as the program finds and leaves it: its standard descriptors
// and the signals that would end it without a word. Each system has its own
// process_SYSTEM.cpp (chosen in src/CMakeLists.txt).

#include <string>
#include <vector>

#include "base/checked.h"

namespace fractales {

// Opens the null device on each of standard input, output and error that is
// closed, so that no file the program opens later (the display's connection,
// a picture) takes their place and receives what is meant for them. Call
// first, before anything opens a file.
void OpenClosedStandardDescriptors();

// The program's arguments in UTF-8, whatever the system hands to main.
std::vector<std::string> ArgumentsInUtf8(int argc, char** argv);

// A write past the file-size limit (ulimit -f) would end the program by a
// signal, with its temporary file left behind: ignored, the write fails
// instead, and the writer removes what it wrote and says why.
void WriteShortPastFileSizeLimit();

// Flushes standard output; fails with "cannot write to standard output:
// REASON" if anything written to it was lost.
Checked<void> FlushStandardOutput();

}  // namespace fractales
