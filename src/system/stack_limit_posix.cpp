/*
 * Lifts the soft stack limit as far as the hard limit lets it, then judges by the limit in force.
 */
#include "system/stack_limit.h"

#include <sys/resource.h>

#include <string>

namespace fractales {

Checked<void> EnsureStack(std::size_t bytes) {
  rlimit limit{};
  if (getrlimit(RLIMIT_STACK, &limit) != 0) return {};
  const auto wanted = static_cast<rlim_t>(bytes);
  if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= wanted) return {};
  // The main thread's stack grows on demand up to the soft limit of the moment.
  const rlim_t allowed = limit.rlim_max == RLIM_INFINITY || limit.rlim_max >= wanted ? wanted : limit.rlim_max;
  // With 64 KB soft, 128 hard and 256 wanted, the limit still rises to 128, the figure the failure
  // reports.
  if (allowed > limit.rlim_cur) {
    rlimit raised = limit;
    raised.rlim_cur = allowed;
    // Updated only on success, so the test below sees the real limit.
    if (setrlimit(RLIMIT_STACK, &raised) == 0) limit = raised;
  }
  if (limit.rlim_cur >= wanted) return {};
  return Failed("out of memory: the stack is limited to " + std::to_string(limit.rlim_cur / 1024) +
                " KB (ulimit -s), and the worksheet's fonts need " + std::to_string(bytes / 1024) + " KB");
}

}  // namespace fractales
