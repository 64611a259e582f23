#pragma once
// What the page's Measure asks of the lesson, as JSON: for the order on the
// screen (or a picture of one's own) every box size with its count and the
// occupied boxes of its least placing, to shade over the picture; the
// fitted dimension, the similarity dimension and the notes in the page's
// language; and the chart, filled in with as many sizes as the class has
// gone through.

#include <cstdint>
#include <optional>
#include <string>

#include "lesson/measurement/box_count.h"
#include "lesson/measurement/figure_dimension.h"
#include "program/catalogue/figure_catalogue.h"
#include "program/language.h"

namespace fractales {

struct MeasureAnswer {
  BoxCounts counts;
  std::vector<OccupiedBoxes> boxes;  // one per size, as counted
  std::optional<double> similarity;
  std::string formula;
  std::vector<std::string> notes;
  std::optional<std::string> refusal;  // a picture with nothing to count, in words
  Language language = Language::kSpanish;  // of the words and the numbers shown
  bool picture = false;
  int pictureWidth = 0, pictureHeight = 0;
};

// The page's pictures are made at most this many pixels before they are
// measured: its memory is small.
inline constexpr std::int64_t kLargestMeasuredPicture = std::int64_t{1} << 20;

MeasureAnswer MeasureOrderBoxes(const FigureCatalogue& catalogue, int figure, int order, Language language);
MeasureAnswer MeasurePictureBoxes(const Picture& picture, Language language);

std::string MeasureAnswerJson(const MeasureAnswer& answer);

// The answer's chart with the first `shown` sizes, an SVG element with the id dimension-chart.
std::string MeasureChartSvg(const MeasureAnswer& answer, std::size_t shown, Language language);

}  // namespace fractales
