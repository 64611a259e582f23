#pragma once
// The page's URL parameters, the web counterparts of the window's options:
//
//   ?speed=N|max   pace in segments per second (default 5000), or no pace
//   ?scale=N       the picture enlarged N times, in the display's pixels
//                  (default: as large as the browser window allows)
//   ?fit=fill|whole  fill (default): as large as fits at 4:3, at any factor,
//                  sharp; whole: the largest whole factor of the display's
//                  pixels that fits
//   ?projector=1   heavier lines and lighter dark colours (0: off); without it,
//                  as the page's #projector was left, else off
//   ?catalogue=NAME  the figures of the catalogue file NAME, in the page's own
//                  folder: a plain file name, never a path or an address
//   ?figure=LINK   the built-in figures with one made in the page's editor
//                  in its place (lesson/design/figure_link.h); a link that cannot be
//                  read leaves the built-in figures and says so
//   ?lang=CODE     the screens' language (es, en, ...); without it, the one
//                  the page's switch last chose, else Spanish
//
// Every value is decoded once, the same way (%XX, and '+' for a blank); a
// parameter given twice takes its last value, for every parameter, and the
// page's own scripts read the address by the same rule (page/texts.js).
// Parameters the page does not know are left alone (a link may carry its own).

#include <optional>
#include <string>
#include <string_view>

#include "base/checked.h"
#include "frontend/interactive_options.h"

namespace fractales {

// The interactive options' table (frontend/interactive_options.h), read as
// ?NAME=VALUE, and the page's own parameters.
struct WebOptions : InteractiveOptions {
  bool projectorAsked = false;  // the address says; else the page's last choice holds
  std::optional<std::string> catalogue;  // a file name, percent-decoded
  std::optional<std::string> figureLink;  // the value of ?figure=, percent-decoded, read by ParseFigureLink
};

// `query` is location.search, with or without its leading "?"; a bad value
// is refused with one line.
Checked<WebOptions> ParseWebOptions(std::string_view query);

}  // namespace fractales
