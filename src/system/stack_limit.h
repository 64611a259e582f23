#pragma once
// The stack the program's main thread may grow to. fontconfig, which the
// worksheet's font comes through, reads its configuration recursively and
// needs more stack than a small `ulimit -s` leaves: the worksheet asks for
// enough first, and is refused with one line when the limit cannot be raised.

#include <cstddef>

#include "base/checked.h"

namespace fractales {

// What the worksheet asks for: several times what fontconfig takes with
// Debian's configuration (under 100 KB).
inline constexpr std::size_t kSheetStackBytes = 256 * 1024;

// Raises the stack's soft limit to `bytes` when it is lower and the hard
// limit allows; fails with one line saying so when it does not.
Checked<void> EnsureStack(std::size_t bytes);

}  // namespace fractales
