#pragma once
// A key as the PC keyboard queues it: one character, or NUL plus a scan code
// for an extended key (arrows, function keys and the like).

#include <cstdint>
#include <string>

namespace fractales {

struct Key {
  char character = 0;         // the character, or NUL for an extended key
  std::uint8_t scanCode = 0;  // only for an extended key
  bool extended = false;

  static constexpr Key Character(char c) { return Key{c, 0, false}; }
  static constexpr Key Extended(std::uint8_t scan) { return Key{'\0', scan, true}; }
  bool operator==(const Key&) const = default;
};

// PC scan codes of the extended keys.
namespace scan {
inline constexpr std::uint8_t kHome = 71, kUp = 72, kPageUp = 73, kLeft = 75, kRight = 77, kEnd = 79,
                              kDown = 80, kPageDown = 81, kInsert = 82, kDelete = 83;
inline constexpr std::uint8_t kF1 = 59;  // F1-F10 are 59-68
inline constexpr std::uint8_t kF11 = 133, kF12 = 134;
std::uint8_t FunctionKey(int number);  // 1-12
}  // namespace scan

// What PollKey hands back: nothing, one character, or NUL and a scan code.
class KeyText {
 public:
  KeyText() = default;
  explicit KeyText(const Key& key) : size_(key.extended ? 2 : 1), chars_{key.character, static_cast<char>(key.scanCode)} {}
  bool empty() const { return size_ == 0; }
  std::size_t size() const { return size_; }
  char operator[](std::size_t i) const { return chars_[i]; }
  std::string str() const { return std::string(chars_, size_); }

 private:
  std::uint8_t size_ = 0;
  // One spare byte makes four in all, so that a KeyText is handed back in a
  // register: the tracer polls after every segment, and a three-byte one went
  // through memory, with a stall, each time.
  char chars_[3] = {0, 0, 0};
};

}  // namespace fractales
