#pragma once
// Windows speaks UTF-16 in its wide calls; the program keeps every text, file
// names included, in UTF-8. The two meet only in the system layer's Windows
// files, through these.

#include <string>
#include <string_view>

namespace fractales {

std::wstring WideOf(std::string_view text);
std::string Utf8Of(std::wstring_view text);

// What Windows says of one of its error codes, as the C library words the
// common ones, so that a message reads as it does on other systems.
std::string SystemReason(unsigned long error);

}  // namespace fractales
