#pragma once
// Code page 437, the character set of the program's screens.
//
// The program's texts are written in the source as UTF-8 and turned into
// code page 437 here, at one point; the glyph table and the window's text
// input use the same mapping.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/checked.h"

namespace fractales {

// The Unicode character that a code page 437 code stands for. Codes 0x01-0x1F
// and 0x7F give their pictures (smileys, card suits, arrows, the house);
// 0x00 gives U+0000.
char32_t Cp437ToUnicode(std::uint8_t code);

// The code page 437 code of a Unicode character, if it has one. ASCII
// (U+0000-U+007F) maps to itself; the pictures of 0x01-0x1F and 0x7F map
// back to their codes as well.
std::optional<std::uint8_t> UnicodeToCp437(char32_t ch);

// Converts UTF-8 text to code page 437; refused for malformed UTF-8 or a
// character code page 437 does not have.
Checked<std::string> Cp437FromUtf8(std::string_view utf8);

// Converts code page 437 text to UTF-8 (controls stay controls, so a text read
// back from the screen is plain readable text).
std::string Utf8FromCp437(std::string_view cp437);

// Decodes one UTF-8 character from the front of `text`, removing it.
// Returns nullopt (and leaves `text` unchanged) for malformed input.
std::optional<char32_t> TakeUtf8Char(std::string_view& text);

}  // namespace fractales
