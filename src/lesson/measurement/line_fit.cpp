/*
 * Fits a least-squares straight line through paired values, then uses it to turn box counts into a
 * dimension, the slope of log count against log(1 / size), written back into the same counts.
 */
#include <algorithm>
#include <cmath>

#include "lesson/measurement/box_count.h"

namespace fractales {

std::optional<LineFit> FitLine(const std::vector<double>& x, const std::vector<double>& y) {
  const std::size_t n = std::min(x.size(), y.size());
  if (n < 2) return std::nullopt;
  double meanX = 0, meanY = 0;
  for (std::size_t i = 0; i < n; ++i) {
    meanX += x[i];
    meanY += y[i];
  }
  meanX /= static_cast<double>(n);
  meanY /= static_cast<double>(n);
  double sxx = 0, sxy = 0, syy = 0;
  for (std::size_t i = 0; i < n; ++i) {
    sxx += (x[i] - meanX) * (x[i] - meanX);
    sxy += (x[i] - meanX) * (y[i] - meanY);
    syy += (y[i] - meanY) * (y[i] - meanY);
  }
  // Equal x values leave the slope undefined; written as a negation, the test turns NaN away too.
  if (!(sxx > 0)) return std::nullopt;
  LineFit fit;
  fit.slope = sxy / sxx;
  fit.intercept = meanY - fit.slope * meanX;
  // Points on a level line fit it perfectly.
  fit.r2 = syy > 0 ? sxy * sxy / (sxx * syy) : 1;
  return fit;
}

void FitDimension(BoxCounts& counts) {
  std::vector<double> x, y;
  for (std::size_t i = 0; i < counts.sizes.size(); ++i) {
    // The log of 0 is minus infinity and would spoil every sum, so such a size is left out.
    if (counts.counts[i] <= 0) continue;
    x.push_back(std::log(1 / counts.sizes[i]));
    y.push_back(std::log(static_cast<double>(counts.counts[i])));
  }
  const std::optional<LineFit> fit = FitLine(x, y);
  if (!fit || !std::isfinite(fit->slope)) {
    // Clears both, so no earlier fit outlives a failed one.
    counts.dimension.reset();
    counts.r2.reset();
    return;
  }
  counts.dimension = fit->slope;
  counts.r2 = fit->r2;
}

}  // namespace fractales
