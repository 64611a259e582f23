#include "system/process.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "system/file_writing_system.h"

namespace fractales {

Checked<void> FlushStandardOutput() {
  std::cout.flush();
  const bool flushed = std::fflush(stdout) == 0;
  const int savedErrno = errno;
  if (flushed && !std::ferror(stdout) && std::cout.good()) return {};
  const char* reason = flushed ? "output error" : std::strerror(savedErrno);
  return CannotWrite("-", reason);
}

}  // namespace fractales
