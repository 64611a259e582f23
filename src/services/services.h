#pragma once
// The screen and keyboard services the program reaches its platform through,
// by the names the program uses. The screen is always the in-memory model;
// the keys come from whichever backend runs the program.

#include <cstdint>
#include <iosfwd>
#include <string_view>

#include "services/key_source.h"
#include "services/screen_model.h"

namespace fractales {

class Services {
 public:
  Services(ScreenModel& screen, KeySource& keys, std::ostream& errors);

  void SetGraphicsMode() { screen_.SetGraphicsMode(); }
  void ClearScreen() { screen_.ClearScreen(); }
  // Outside rows 1-30 or columns 1-80 the program stops with a message.
  void LocateCursor(int row, int column);
  void PrintText(std::string_view cp437, LineEnd lineEnd) { screen_.PrintText(cp437, lineEnd); }
  void PrintNumber(std::int16_t value, LineEnd lineEnd) { screen_.PrintNumber(value, lineEnd); }
  void PrintNumber(float value, LineEnd lineEnd) { screen_.PrintNumber(value, lineEnd); }
  void DrawLine(PointF from, PointF to) { screen_.DrawLine(from, to); }
  void DrawLine(PointF to, int colour) { screen_.DrawLine(to, colour); }
  char ReadKey() {
    quietUntil_ = 0;
    return keys_.ReadKey();
  }
  // Asked after every segment: a poll the key source has said will give
  // nothing is not made.
  KeyText PollKey() {
    if (screen_.DrawLineCount() < quietUntil_) return {};
    const KeyText key = keys_.PollKey();
    quietUntil_ = keys_.QuietUntil();
    return key;
  }
  void SetNumLock() {
    quietUntil_ = 0;
    keys_.SetNumLock();
  }
  // Restores the display mode found at start (cleared) and ends with status 0.
  [[noreturn]] void EndProgram();

  // A fault the program cannot continue from: the message and its place on
  // the screen and on standard error, "Hit any key to return to system", a
  // wait for a key, and the end of the program with exit status 1.
  [[noreturn]] void FatalStop(std::string_view message, std::string_view place);

  ScreenModel& Screen() { return screen_; }

 private:
  ScreenModel& screen_;
  KeySource& keys_;
  std::ostream& errors_;
  std::uint64_t quietUntil_ = 0;
};

}  // namespace fractales
