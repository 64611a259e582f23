#pragma once
// A designed figure as a few characters of an address, so that a link opens
// the page straight into it and `fractales catalogue --from-link` prints its
// catalogue file:
//
//   ?figure=1.6.3.80.-160.0131.4b1d2e
//
// the link's version, the figure it replaces, the sides of the polygon, the
// turns of codes 1 and 3, the turn codes one digit each, and a check of all
// that comes before it, so that a link cut short or changed by hand is
// refused whole instead of read in part.

#include <string>
#include <string_view>

#include "base/checked.h"
#include "lesson/design/figure_design.h"

namespace fractales {

inline constexpr std::string_view kFigureLinkParameter = "figure";
inline constexpr int kFigureLinkVersion = 1;

// The value of the parameter.
std::string FigureLinkValue(const FigureDesign& design);

// The design of a link: the parameter's value, or a whole address (or query)
// that holds figure=VALUE, read as the page reads its own address: the
// fragment ignored, the last figure= taken, the value percent-decoded. The
// command line and the page both read links here. The refusal is one line a
// student can act on; the work is bounded whatever the link's length.
Checked<FigureDesign> ParseFigureLink(std::string_view link);

}  // namespace fractales
