#include "lesson/measurement/ruler.h"

#include <algorithm>
#include <cmath>

namespace fractales {
namespace {

double SquaredDistance(const WalkPoint& a, const WalkPoint& b) {
  const double dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy;
}

// Where the segment a-b leaves the circle of radius r about `centre`, a
// inside it and b on it or outside: the larger root of |a + t (b - a) - c| = r.
WalkPoint ExitPoint(const WalkPoint& a, const WalkPoint& b, const WalkPoint& centre, double r) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double fx = a.x - centre.x, fy = a.y - centre.y;
  const double qa = dx * dx + dy * dy;
  const double qb = 2 * (fx * dx + fy * dy);
  const double qc = fx * fx + fy * fy - r * r;
  // b within the rounding of the circle: the landing is b itself.
  if (qa > 0 && (b.x - centre.x) * (b.x - centre.x) + (b.y - centre.y) * (b.y - centre.y) <= r * r * (1 + 1e-9) &&
      qc < 0 && (b.x - centre.x) * (b.x - centre.x) + (b.y - centre.y) * (b.y - centre.y) >= r * r * (1 - 1e-9)) {
    return b;
  }
  const double root = std::sqrt(std::max(0.0, qb * qb - 4 * qa * qc));
  const double t = qa > 0 ? std::clamp((-qb + root) / (2 * qa), 0.0, 1.0) : 1.0;
  return WalkPoint{a.x + t * dx, a.y + t * dy};
}

}  // namespace

double DividerSteps(const std::vector<WalkPoint>& walk, double r) {
  if (walk.size() < 2 || !(r > 0)) return 0;
  // Dividers far shorter than the walk's segments take no more steps than this.
  constexpr double kMostSteps = 1e8;
  // A point at r up to the walk's rounding is reached: the dividers land on
  // the figure's corners, which lie exactly r apart.
  const double r2 = r * r * (1 - 1e-9);
  WalkPoint at = walk[0];
  std::size_t next = 1;  // the first point of the walk after `at`
  double steps = 0;
  while (true) {
    std::size_t j = next;
    while (j < walk.size() && SquaredDistance(walk[j], at) < r2) ++j;
    if (j == walk.size()) return steps + std::sqrt(SquaredDistance(walk.back(), at)) / r;
    // walk[j - 1] is `at`'s own segment's start or a point inside the circle.
    at = ExitPoint(walk[j - 1], walk[j], at, r);
    steps += 1;
    next = j;
    if (steps >= kMostSteps) return steps;
  }
}

RulerCounts MeasureWithRuler(const std::vector<WalkPoint>& walk, const std::vector<double>& lengths) {
  RulerCounts ruler;
  std::vector<double> x, y;
  for (const double r : lengths) {
    const double steps = DividerSteps(walk, r);
    ruler.lengths.push_back(r);
    ruler.steps.push_back(steps);
    if (steps > 0) {
      x.push_back(std::log(r));
      y.push_back(std::log(steps * r));
    }
  }
  if (const std::optional<LineFit> fit = FitLine(x, y); fit && std::isfinite(fit->slope)) {
    ruler.dimension = 1 - fit->slope;
  }
  return ruler;
}

}  // namespace fractales
