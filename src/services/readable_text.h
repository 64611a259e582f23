#pragma once
// The screen's text layer as a person reads it: what a screen reader says and
// what `--print-text` prints.

#include <string>

#include "services/screen_model.h"

namespace fractales {

// The text rows in UTF-8, top to bottom, one a line (each ending in '\n'),
// blanks at their ends dropped and blank rows left out.
std::string ReadableText(const ScreenModel& screen);

}  // namespace fractales
