#pragma once
// The three standard descriptors, as the program finds and leaves them.

namespace fractales {

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed, so that
// no file the program opens later (the display's connection, a picture)
// takes their place and receives what is meant for standard output or error.
// Call first, before anything opens a file.
void OpenClosedStandardDescriptors();

// Flushes standard output; if anything written to it was lost, says so in
// one line on standard error and turns a status of 0 into 1.
int FinishStandardOutput(int status);

}  // namespace fractales
