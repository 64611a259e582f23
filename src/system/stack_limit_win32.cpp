#include "system/stack_limit.h"

namespace fractales {

// The Windows program's stack is the size its executable asks for, whatever
// started it.
Checked<void> EnsureStack(std::size_t /*bytes*/) { return {}; }

}  // namespace fractales
