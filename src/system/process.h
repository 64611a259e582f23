#pragma once
// The process as the program finds and leaves it: its standard descriptors
// and the signals that would end it without a word. Each system has its own
// process_SYSTEM.cpp (chosen in src/CMakeLists.txt).

#include <cstdint>
#include <optional>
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

// Whether anyone sees what the program writes on standard error: not so for
// a Windows program started by a double-click or a shortcut, with no console
// and no file or pipe to write to. Known once OpenClosedStandardDescriptors
// has run.
bool StandardErrorSeen();

// Whether the program runs inside a zip that Windows' Explorer opened
// without extracting it: Explorer copies fractales.exe alone to a temporary
// folder, with no fonts\ beside it, and anything saved there is lost.
// Never so elsewhere.
bool RunningInsideAZip();

// Shows `text` under `title` to a user who cannot see standard error: a
// message box on Windows, which the program waits on. When the environment's
// FRACTALES_MESSAGE_BOX_FILE names a file, the title and text go there
// instead, one line each, for the tests to read. Elsewhere standard error is
// always there: the text goes to it.
void ShowMessageBox(const std::string& title, const std::string& text);

// The moment SOURCE_DATE_EPOCH names (whole seconds since 1970-01-01 UTC, up
// to the year 9999), for files that record when they were made, so that the
// same file made twice is the same bytes; none when it is unset or not such
// a number.
std::optional<std::int64_t> SourceDateEpoch();

// Flushes standard output; fails with "cannot write to standard output:
// REASON" if anything written to it was lost.
Checked<void> FlushStandardOutput();

}  // namespace fractales
