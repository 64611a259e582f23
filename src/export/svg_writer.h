#pragma once
// A figure drawing as SVG 1.1: a black 640x480 page, one group per order in
// that order's palette colour, each order one polyline through the turtle's
// positions. `zoom` multiplies the picture's declared size; the lines stay
// one pixel wide at any size. The caller keeps `figure` and the orders as
// for DrawFigureForExport.

#include <string>

#include "program/catalogue/figure_catalogue.h"

namespace fractales {

std::string FigureSvg(const FigureCatalogue& catalogue, int figure, int firstOrder, int lastOrder, int zoom = 1);

}  // namespace fractales
