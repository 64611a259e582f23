#pragma once
// The numbers a lesson on the curves asks for, per figure and order: the
// segments drawn, the length of one, the perimeter, the area the closed curve
// encloses (over the very points the tracer computes), their growth from the
// order before, and the similarity dimension of the base model.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "program/catalogue/figure_catalogue.h"
#include "services/screen_geometry.h"

namespace fractales {

struct OrderNumbers {
  int order = 0;
  std::int64_t segments = 0;
  float segmentLength = 0;  // the catalogue's side length, pixels at full size
  double perimeter = 0;     // segments x segmentLength
  double area = 0;          // square pixels, by the shoelace formula over the turtle's vertices
  std::optional<double> perimeterRatio;  // to the order before; none for the first
  std::optional<double> areaRatio;
};

// Where the catalogue's side length of an order is not about the length of
// the order before divided by the span.
struct LengthDeparture {
  int order = 0;
  float length = 0;
  float previous = 0;   // the order before's
  double expected = 0;  // previous / span
};

struct FigureNumbers {
  int figure = 0;
  int sides = 0;         // of the polygon of order 1
  int baseSegments = 0;  // N
  double span = 0;       // S: end to end of the base model, in segments
  double dimension = 0;  // log N / log S
  std::string dimensionFormula;  // "log 4 / log 3"
  std::vector<OrderNumbers> orders;  // 1 to orderCount, or to the last that could be measured
  std::optional<int> firstUnmeasuredOrder;  // more than kMostSegmentsToMeasure segments
  std::vector<LengthDeparture> departures;
};


// The shoelace area of a closed walk; its first point closes it.
double EnclosedArea(const std::vector<PointF>& points);

FigureNumbers NumbersOfFigure(const FigureCatalogue& catalogue, int figure);

// The departure of a side length from previous / span beyond which it is
// named: the catalogue rounds its lengths to two or three digits.
inline constexpr double kLengthDepartureShare = 0.05;

}  // namespace fractales
