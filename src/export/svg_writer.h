#pragma once
// A figure drawing as SVG 1.1: a black 640x480 page, one group per order in
// that order's palette colour, each order one polyline through the turtle's
// positions. `zoom` multiplies the picture's declared size; the lines stay
// one pixel wide at any size.

#include <string>

#include "lesson/traced_figure.h"

namespace fractales {

std::string FigureSvg(const FigureDrawing& drawing, int zoom = 1);

}  // namespace fractales
