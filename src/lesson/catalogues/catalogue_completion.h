#pragma once
// `fractales catalogue --complete`: a catalogue file printed again with each
// figure that is not a built-in one worked out from its shape and order 1's
// side (figure_design.h), under a note saying how; what of the file is not
// kept (its own comments, items after the sixth figure) said at the top.

#include <string>
#include <string_view>

#include "base/checked.h"
#include "program/catalogue/catalogue_file.h"

namespace fractales {

// The completed file's text after `header`; refused, with one line, when the
// file does not load, has a slip, or has a figure whose completion could not
// be drawn: what comes back always passes `catalogue --check`.
Checked<std::string> CompletedCatalogueText(const CatalogueFile& file, std::string_view header);

}  // namespace fractales
