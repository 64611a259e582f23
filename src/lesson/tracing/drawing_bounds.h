#pragma once
// How far a drawing of a figure may take the turtle: every encoder asks here
// before it draws, and `catalogue --check`, `--complete` and the editor ask
// the same, so that no coordinate that is not a finite, bounded number
// reaches any picture, sheet or animation.

#include "base/checked.h"
#include "program/catalogue/figure_catalogue.h"

namespace fractales {

// The farthest from the screen's corner, in pixels at full size, that any
// point of a drawing may lie: a million screens' widths, as far as an
// encoder writes a coordinate (export/encoding.h). The built-in figures stay
// within a few hundred.
inline constexpr double kFarthestPoint = 640.0 * 1'000'000.0;

// Where order `order` of the figure may reach at most, drawn at full size
// from its start point: the start point's distance plus the side times the
// segments. An exact bound worked out from the record alone, before
// anything is traced; infinity when the side is no finite number.
double FarthestReach(const Figure& figure, int order);

// Refused, with one line naming the figure, the side length and the order,
// when an order from `firstOrder` to `lastOrder` may reach beyond
// kFarthestPoint. Orders the tracer does not draw are left out.
Checked<void> CheckDrawingBounds(const Figure& figure, int number, int firstOrder, int lastOrder);
// The same for figure `number` of the catalogue (1 to 6): what every encoder
// asks before it draws orders `firstOrder` to `lastOrder`.
Checked<void> CheckDrawingBounds(const FigureCatalogue& catalogue, int number, int firstOrder, int lastOrder);

}  // namespace fractales
