#pragma once
// The keys' overlay of a host that draws it in the screen's own font: the
// window.help.1, .2, ... lines of the language file, in code page 437.

#include <string>
#include <vector>

#include "program/language.h"

namespace fractales {

std::vector<std::string> KeysHelpLines(Language language);

}  // namespace fractales
