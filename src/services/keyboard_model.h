#pragma once
// The keyboard's queue of pressed keys and its Num Lock state. Backends press
// keys into it; the program takes them out through ReadKey and PollKey.

#include <deque>
#include <optional>

#include "services/key.h"

namespace fractales {

// One thing done at the keyboard, by a person at a host or by a key script.
struct KeyPress {
  enum class Kind {
    kKey,            // `key` is queued as it is
    kKeypadDigit,    // keypad `digit`: what it gives depends on Num Lock
    kKeypadDecimal,  // the keypad's "." key, likewise
    kToggleNumLock,  // queues nothing
  };
  Kind kind = Kind::kKey;
  Key key;
  int digit = 0;

  static constexpr KeyPress Of(const Key& key) { return KeyPress{Kind::kKey, key, 0}; }
  static constexpr KeyPress KeypadDigit(int digit) { return KeyPress{Kind::kKeypadDigit, Key{}, digit}; }
  static constexpr KeyPress KeypadDecimal() { return KeyPress{Kind::kKeypadDecimal, Key{}, 0}; }
  static constexpr KeyPress NumLockKey() { return KeyPress{Kind::kToggleNumLock, Key{}, 0}; }
  bool operator==(const KeyPress&) const = default;
};

class KeyboardModel {
 public:
  // The keypad gives what the keyboard's own Num Lock says, as it does when
  // the press happens: the one place where that is decided.
  void Apply(const KeyPress& press);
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
