/*
 * Bounds how far a figure's drawing can stray from its record alone: the start point plus the side
 * length times the segment count. The figure overload goes through the orders and refuses at the
 * first one past kFarthestPoint; the catalogue overload looks the figure up and hands it on.
 */
#include "lesson/tracing/drawing_bounds.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>

#include "lesson/tracing/loaded_catalogue.h"

namespace fractales {
namespace {

std::string Short(double value) {
  std::ostringstream text;
  text.precision(3);
  text << value;
  return text.str();
}

}  // namespace

double FarthestReach(const Figure& figure, int order) {
  const double side = figure.sideLengths[static_cast<std::size_t>(order)];
  if (!std::isfinite(side)) return std::numeric_limits<double>::infinity();
  const double start = std::max(std::abs(static_cast<double>(figure.startX)), std::abs(static_cast<double>(figure.startY)));
  // The worst case is a drawing whose segments all run the same way along one axis: start (100,
  // -200), side 5 and 48 segments give 200 + 240 = 440.
  return start + std::abs(side) * static_cast<double>(SegmentsPerDrawing(figure, order));
}

Checked<void> CheckDrawingBounds(const Figure& figure, int number, int firstOrder, int lastOrder) {
  for (int order = std::max(firstOrder, 1); order <= lastOrder && order < kSideLengthSlots; ++order) {
    // An untraced order must be skipped before its reach is asked for, since an infinite side
    // there would be refused though nobody draws it.
    if (SegmentsPerDrawing(figure, order) == 0) continue;
    const double reach = FarthestReach(figure, order);
    if (reach <= kFarthestPoint) continue;
    const float side = figure.sideLengths[static_cast<std::size_t>(order)];
    const std::string field = "figure " + std::to_string(number) + ", sideLengths[" + std::to_string(order) + "] " +
                              (std::isfinite(side) ? Short(side) : std::string("too large")) + ": order " +
                              std::to_string(order);
    if (!std::isfinite(reach)) return Failed(field + " has segments of no finite length, and cannot be drawn");
    return Failed(field + " may reach " + Short(reach) + " pixels from the screen, farther than the " +
                  Short(kFarthestPoint) + " a drawing may go");
  }
  return {};
}

Checked<void> CheckDrawingBounds(const FigureCatalogue& catalogue, int number, int firstOrder, int lastOrder) {
  // A number outside the catalogue passes without indexing `figures`.
  if (number < 1 || number > kFigureCount) return {};
  return CheckDrawingBounds(catalogue.figures[static_cast<std::size_t>(number)], number, firstOrder, lastOrder);
}

}  // namespace fractales
