#include "system/process.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

namespace fractales {

void OpenClosedStandardDescriptors() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free descriptor is this one.
    const int opened = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (opened != fd && opened >= 0) ::close(opened);
  }
}

void WriteShortPastFileSizeLimit() { ::signal(SIGXFSZ, SIG_IGN); }

Checked<void> FlushStandardOutput() {
  std::cout.flush();
  const bool flushed = std::fflush(stdout) == 0;
  const int savedErrno = errno;
  if (flushed && !std::ferror(stdout) && std::cout.good()) return {};
  const char* reason = flushed ? "output error" : std::strerror(savedErrno);
  return Failed(std::string("cannot write to standard output: ") + reason);
}

}  // namespace fractales
