#pragma once
// The last key read: always exactly one code page 437 character.

#include <string_view>

namespace fractales {

class LastKey {
 public:
  // A one-character text stores that character; the empty text a blank.
  void Assign(std::string_view text) { character_ = text.empty() ? ' ' : text[0]; }
  void Assign(char c) { character_ = c; }
  char Read() const { return character_; }

 private:
  char character_ = ' ';
};

// The numeric reading of the last key: a digit's value, 0 for every other
// character.
float LastKeyValue(const LastKey& key);

}  // namespace fractales
