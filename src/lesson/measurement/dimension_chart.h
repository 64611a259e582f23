#pragma once
// The log-log chart of a box count: log N against log(1/s), a point per
// size, the least-squares line through them with its slope written beside
// it, and for comparison a line of the similarity dimension's slope through
// the points' middle. The page fills it in size by size as the class
// counts, so the axes are those of every size and only the first sizes are
// drawn and fitted. The worksheet and the page's panel draw it as SVG.

#include <optional>
#include <string>

#include "lesson/measurement/box_count.h"
#include "program/language.h"

namespace fractales {

struct ChartPoint {
  double x = 0, y = 0;  // log(1/s), log N
};

struct DimensionChart {
  std::vector<ChartPoint> points;  // the sizes counted so far
  ChartPoint low, high;            // the axes' ends, for every size
  std::optional<LineFit> fit;      // through the points, with two or more
  std::optional<double> similarity;
  std::string title, xLabel, yLabel;
  std::string fitLabel;         // "slope 1.26"
  std::string similarityLabel;  // "log 4 / log 3 = 1.26"
};

// `shown` of the counts' sizes, largest first (all of them by default).
DimensionChart DimensionChartOf(const BoxCounts& counts, std::optional<double> similarity, const std::string& formula,
                                Language language, std::optional<std::size_t> shown = std::nullopt);

// A straight line of the chart, in its own coordinates (log(1/s), log N).
struct ChartSegment {
  ChartPoint from, to;
};

// The fitted line, and the similarity dimension's line through the points'
// middle, each cut where it leaves the axes' box; none where there is no
// such line or it misses the box. Every drawing of the chart draws these.
std::optional<ChartSegment> FittedLineOf(const DimensionChart& chart);
std::optional<ChartSegment> SimilarityLineOf(const DimensionChart& chart);

// The chart as an SVG element of the given size in CSS pixels; `id` its element id.
std::string DimensionChartSvg(const DimensionChart& chart, int width, int height, const std::string& id);

}  // namespace fractales
