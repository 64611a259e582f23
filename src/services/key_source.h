#pragma once
// The keyboard side that a backend provides: the program reads keys through
// it, waiting or not.

#include <string>

#include <cstdint>

#include "services/key.h"

namespace fractales {

class KeySource {
 public:
  virtual ~KeySource() = default;
  // Waits for a key; one character (an extended key gives one NUL).
  virtual char ReadKey() = 0;
  // No wait: nothing if no key is queued, else the key, taken whole.
  virtual KeyText PollKey() = 0;
  virtual void SetNumLock() = 0;
  // The DrawLine count before which PollKey is sure to give nothing, as
  // things stand after the last poll: a source whose keys come only at known
  // counts (a script's) lets the tracer skip asking after every segment. 0
  // when any poll may give a key.
  virtual std::uint64_t QuietUntil() const { return 0; }
};

// Thrown by a key source that will never give another key (its script is used
// up and nobody types): the run is over.
struct InputExhausted {};

// Thrown to end the program with an exit status: by EndProgram, by the fatal
// stop, and by a backend whose window was closed. The runner catches it.
struct ProgramExit {
  int status = 0;
  std::string stop;  // the fatal stop's line ("Subscript out of range in ..."), if one ended it
};

}  // namespace fractales
