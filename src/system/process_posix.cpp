/*
 * Fills closed standard descriptors with /dev/null, and answers the questions that matter only on
 * Windows with constants.
 */
#include "system/process.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace fractales {

void OpenClosedStandardDescriptors() {
  // Ascending order matters: with 0 and 2 closed, 0 is filled first, so the open for 2 cannot land
  // on 0.
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free descriptor is this one.
    const int opened = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (opened != fd && opened >= 0) ::close(opened);
  }
}

bool StandardErrorSeen() { return true; }

bool RunningInsideAZip() { return false; }

void ShowMessageBox(const std::string& /*title*/, const std::string& text) {
  std::fputs(text.c_str(), stderr);
  std::fputc('\n', stderr);
}

std::vector<std::string> ArgumentsInUtf8(int argc, char** argv) { return {argv, argv + argc}; }

// With SIGXFSZ ignored, the write returns EFBIG.
void WriteShortPastFileSizeLimit() { ::signal(SIGXFSZ, SIG_IGN); }

}  // namespace fractales
