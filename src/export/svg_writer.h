#pragma once
// A figure drawing as SVG 1.1: a black 640x480 page, one group per order in
// that order's palette colour, each order one polyline through the turtle's
// positions. `zoom` multiplies the picture's declared size; the lines stay
// one pixel wide at any size. The caller keeps `figure` and the orders as
// for DrawFigureForExport.

#include "base/checked.h"
#include "export/encoding.h"
#include "program/catalogue/figure_catalogue.h"

namespace fractales {

struct SvgOptions {
  int figure = 0;
  int firstOrder = 0;
  int lastOrder = 0;
  int zoom = 1;
};

// Fails for a walk that leaves the coordinates a picture can hold.
Checked<Bytes> EncodeSvg(const FigureCatalogue& catalogue, const SvgOptions& options);

}  // namespace fractales
