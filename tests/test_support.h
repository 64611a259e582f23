#pragma once
// Small fixtures shared by the tests: a program wired to a screen model and a
// scripted keyboard, and a key source that watches the turtle.

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "program/program_state.h"
#include "program/drawing/full_size_trace.h"
#include "program/drawing/tracer.h"
#include "program/screens/gallery.h"
#include "scripts/key_script.h"
#include "scripts/scripted_keyboard.h"

namespace fractales::test_support {

// A program on a screen model with keys from a script; errors go to a string.
struct ScriptedProgram {
  explicit ScriptedProgram(const std::string& script = "")
      : keys(ParseKeyScript(script).value(), screen), services(screen, keys, errors), state(services) {}

  ScreenModel screen;
  ScriptedKeyboard keys;
  std::ostringstream errors;
  Services services;
  ProgramState state;
};

// What the turtle looked like right after one segment.
struct SegmentRecord {
  float x, y;
  int heading;
  int turnCode;
  int colour;
};

// A key source that records the turtle after every segment (the tracer polls
// right after each one) and can press a key after a given number of segments.
class WatchingKeys final : public KeySource {
 public:
  explicit WatchingKeys(const ProgramState* const& state) : state_(state) {}

  char ReadKey() override {
    ++reads;
    return readKeyAnswer;
  }
  KeyText PollKey() override {
    const Turtle& t = state_->turtle;
    segments.push_back({t.x, t.y, t.heading, t.turnCode, t.colour});
    if (stopAfterSegments && segments.size() == *stopAfterSegments) return KeyText(Key::Character('k'));
    return {};
  }
  void SetNumLock() override {}

  std::vector<SegmentRecord> segments;
  std::optional<std::size_t> stopAfterSegments;
  int reads = 0;
  char readKeyAnswer = 'p';

 private:
  const ProgramState* const& state_;
};

// A loaded catalogue with a watching key source, ready to trace.
struct WatchedTracer {
  WatchedTracer() : keys(statePointer), services(screen, keys, errors), state(services) {
    statePointer = &state;
    state.drawing.currentFigure = 6;
    LoadCatalogue(state);
    state.drawing.degreeFactor = kDegreeFactor;
  }

  // Draws orders first to last of `figure` from its full-size start point.
  void TraceFullSize(int figure, int firstOrder, int lastOrder) {
    fractales::TraceFullSize(state, figure, firstOrder, lastOrder);
  }

  const ProgramState* statePointer = nullptr;
  ScreenModel screen;
  WatchingKeys keys;
  std::ostringstream errors;
  Services services;
  ProgramState state;
};

}  // namespace fractales::test_support
