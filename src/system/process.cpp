/*
 * Reads a timestamp strictly from the environment, and reports output lost in either the C++ or
 * the C stream.
 */
#include "system/process.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "system/file_writing_system.h"

namespace fractales {

std::optional<std::int64_t> SourceDateEpoch() {
  const char* text = std::getenv("SOURCE_DATE_EPOCH");
  // Twelve digits at most keep the sum from overflowing: 999999999999 fits, and the year-9999
  // limit then refuses it.
  if (text == nullptr || *text == '\0' || std::strlen(text) > 12) return std::nullopt;
  std::int64_t seconds = 0;
  for (const char* digit = text; *digit != '\0'; ++digit) {
    if (*digit < '0' || *digit > '9') return std::nullopt;
    seconds = seconds * 10 + (*digit - '0');
  }
  // 9999-12-31T23:59:59Z
  if (seconds > 253402300799) return std::nullopt;
  return seconds;
}

Checked<void> FlushStandardOutput() {
  std::cout.flush();
  const bool flushed = std::fflush(stdout) == 0;
  // Saved at once, before another call can change errno; an earlier failed write leaves only the
  // stream's error flag.
  const int savedErrno = errno;
  if (flushed && !std::ferror(stdout) && std::cout.good()) return {};
  const char* reason = flushed ? "output error" : std::strerror(savedErrno);
  return CannotWrite("-", reason);
}

}  // namespace fractales
