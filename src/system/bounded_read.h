#pragma once
// Reading an input file of the command line (a key script, a catalogue)
// whole, but never more than one byte past what it may hold, so that its
// reader can say it is too large without a huge (or endless) file in memory.

#include <cstddef>
#include <functional>
#include <string>

#include "base/checked.h"

namespace fractales {

// Whether "-" names standard input or a file called "-".
enum class Dash { kStandardInput, kFileName };

// Which step failed, for the caller's wording of it.
enum class ReadStep { kOpen, kRead };

// How a caller words a failed read: the step and the system's reason.
using ReadFailureWording = std::function<Failure(ReadStep step, const std::string& reason)>;

// At most `largest` + 1 bytes of the file.
Checked<std::string> ReadAtMostOnePast(const std::string& path, std::size_t largest, Dash dash,
                                       const ReadFailureWording& wording);

}  // namespace fractales
