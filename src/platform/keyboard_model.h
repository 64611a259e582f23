#pragma once
// The keyboard's queue of pressed keys and its Num Lock state. Backends press
// keys into it; the program takes them out through ReadKey and PollKey.

#include <deque>
#include <optional>

#include "platform/key.h"

namespace fractales {

class KeyboardModel {
 public:
  void Press(const Key& key) { queue_.push_back(key); }
  // A keypad digit key: the digit with Num Lock on, the extended key of its
  // second label with it off (keypad 5 has none and gives nothing).
  void PressKeypadDigit(int digit);
  void ToggleNumLock() { numLock_ = !numLock_; }
  void SetNumLock() { numLock_ = true; }
  bool NumLock() const { return numLock_; }
  void SetNumLockState(bool on) { numLock_ = on; }

  bool Empty() const { return queue_.empty(); }
  std::optional<Key> Take();

 private:
  std::deque<Key> queue_;
  bool numLock_ = false;
};

// The key a keypad digit gives with Num Lock in the given state, if any.
std::optional<Key> KeypadDigitKey(int digit, bool numLock);
// The keypad's "." key: "." with Num Lock on, Delete (its second label) off.
Key KeypadDecimalKey(bool numLock);

}  // namespace fractales
