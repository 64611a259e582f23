/*
 * Keeps pressed keys in a first-in, first-out queue and settles what keypad keys mean. Apply
 * resolves them with the Num Lock state at the moment of the press, so a later toggle does not
 * change keys already queued.
 */
#include "services/keyboard_model.h"

#include <array>

namespace fractales {

std::uint8_t scan::FunctionKey(int number) {
  // The scan codes have a gap after F10: 10 gives 59 + 9 = 68, but 11 gives 133. The number is not
  // checked, so callers must keep it within 1-12.
  return number <= 10 ? static_cast<std::uint8_t>(kF1 + number - 1) : static_cast<std::uint8_t>(kF11 + number - 11);
}

std::optional<Key> KeypadDigitKey(int digit, bool numLock) {
  if (digit < 0 || digit > 9) return std::nullopt;
  if (numLock) return Key::Character(static_cast<char>('0' + digit));
  // The second labels of keypad 0-9: Ins, End, Down, PgDn, Left, -, Right,
  // Home, Up, PgUp.
  constexpr std::array<std::uint8_t, 10> kSecondLabel = {scan::kInsert, scan::kEnd,   scan::kDown, scan::kPageDown,
                                                         scan::kLeft,   0,            scan::kRight, scan::kHome,
                                                         scan::kUp,     scan::kPageUp};
  // Zero marks keypad 5, which has no second label.
  if (kSecondLabel[static_cast<std::size_t>(digit)] == 0) return std::nullopt;
  return Key::Extended(kSecondLabel[static_cast<std::size_t>(digit)]);
}

Key KeypadDecimalKey(bool numLock) { return numLock ? Key::Character('.') : Key::Extended(scan::kDelete); }

void KeyboardModel::Apply(const KeyPress& press) {
  switch (press.kind) {
    case KeyPress::Kind::kKey:
      Press(press.key);
      break;
    case KeyPress::Kind::kKeypadDigit:
      PressKeypadDigit(press.digit);
      break;
    case KeyPress::Kind::kKeypadDecimal:
      Press(KeypadDecimalKey(numLock_));
      break;
    case KeyPress::Kind::kToggleNumLock:
      ToggleNumLock();
      break;
  }
}

void KeyboardModel::PressKeypadDigit(int digit) {
  // Keypad 5 with Num Lock off, or a digit outside 0-9, queues nothing.
  if (const auto key = KeypadDigitKey(digit, numLock_)) Press(*key);
}

std::optional<Key> KeyboardModel::Take() {
  if (queue_.empty()) return std::nullopt;
  // Copied before the pop, which destroys the queue's own element.
  const Key key = queue_.front();
  queue_.pop_front();
  return key;
}

}  // namespace fractales
