/*
 * Fills gaps among descriptors 0 to 2 at startup, and at exit lets lost output decide the status.
 */
#include "cli/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace fractales {

void OpenClosedStandardDescriptors() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free descriptor is this one.
    const int opened = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    // If 0 could not be filled, the open meant for 1 lands on 0 and is closed again.
    if (opened != fd && opened >= 0) ::close(opened);
  }
}

int FinishStandardOutput(int status) {
  // Flushed before stdout, whose buffer may receive these bytes.
  std::cout.flush();
  const bool flushed = std::fflush(stdout) == 0;
  const int savedErrno = errno;
  if (flushed && !std::ferror(stdout) && std::cout.good()) return status;
  // A command that failed has already said why.
  if (status != 0) return status;
  // The saved errno explains only a failed fflush, not a write lost earlier.
  const char* reason = flushed ? "output error" : std::strerror(savedErrno);
  std::cerr << "fractales: cannot write to standard output: " << reason << "\n";
  return 1;
}

}  // namespace fractales
