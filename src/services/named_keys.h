#pragma once
// The PC's keys that have a name rather than a character, once for every way
// of naming them: a key script's {name} and a browser's KeyboardEvent.key.

#include <optional>
#include <string_view>

#include "services/key.h"

namespace fractales {

// {enter}, {up}...; also {lbrace}, the character "{" that a script cannot
// write as itself.
std::optional<Key> KeyByScriptName(std::string_view lowercaseName);
// "Enter", "ArrowUp"...
std::optional<Key> KeyByDomName(std::string_view name);

// 1-12 for "F1" to "F12" after `prefix` ("F" in the DOM, "f" in a script);
// nothing for anything else ("F13", "F01", "Fx").
std::optional<int> FunctionKeyNumber(std::string_view name, char prefix);

}  // namespace fractales
