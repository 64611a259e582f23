#include "lesson/measurement/figure_dimension.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <sstream>
#include <tuple>

#include "base/rounding.h"
#include "lesson/design/figure_design.h"
#include "lesson/tracing/loaded_catalogue.h"
#include "lesson/tracing/unattended_program.h"
#include "program/drawing/full_size_trace.h"
#include "program/drawing/trace_observer.h"
#include "program/drawing/turtle.h"

namespace fractales {
namespace {

// A span this close to a whole number is that number (the turns are whole degrees).
constexpr double kWholeTolerance = 1e-9;
// A base model ending this close to where it starts has no span to scale by.
constexpr double kShortestSpan = 1e-6;

bool IsWhole(double value) { return std::abs(value - std::round(value)) < kWholeTolerance; }

// The turtle's headings stepped in real numbers with the exact side length;
// the turtle's own start point is where the walk starts.
class IdealWalkRecorder final : public TraceObserver {
 public:
  explicit IdealWalkRecorder(double step) : step_(step) {
    for (int heading = kLowest; heading <= -kLowest; ++heading) {
      const double radians = heading * std::numbers::pi / 180.0;
      directions_[static_cast<std::size_t>(heading - kLowest)] = {std::cos(radians), std::sin(radians)};
    }
  }
  void OrderStarted(int /*order*/, const Turtle& turtle) override {
    points_.clear();
    points_.push_back(WalkPoint{turtle.x, turtle.y});
  }
  void SegmentDrawn(const Turtle& turtle) override {
    const int heading = turtle.heading;
    std::pair<double, double> direction;
    if (heading >= kLowest && heading <= -kLowest) {
      direction = directions_[static_cast<std::size_t>(heading - kLowest)];
    } else {
      const double radians = heading * std::numbers::pi / 180.0;
      direction = {std::cos(radians), std::sin(radians)};
    }
    const WalkPoint& last = points_.back();
    points_.push_back(WalkPoint{last.x + direction.first * step_, last.y + direction.second * step_});
  }
  std::vector<WalkPoint> Points() && { return std::move(points_); }

 private:
  static constexpr int kLowest = -359;
  double step_;
  std::array<std::pair<double, double>, 719> directions_{};
  std::vector<WalkPoint> points_;
};

std::optional<double> ExactSideLength(const Figure& figure, double span, int order) {
  if (!(span > kShortestSpan)) return std::nullopt;
  return static_cast<double>(figure.sideLengths[1]) / std::pow(span, order - 1);
}

// The walk and the screen's pixels of one order, traced once.
struct TracedOrder {
  std::vector<WalkPoint> walk;
  PixelMask screen;
};

TracedOrder TraceOrder(const FigureCatalogue& catalogue, int figure, int order, double step) {
  IdealWalkRecorder recorder(step);
  auto program = ProgramWithCatalogue(catalogue);
  program->state.traceObserver = &recorder;
  TraceFullSize(program->state, figure, order, order);
  TracedOrder traced;
  traced.walk = std::move(recorder).Points();
  const Framebuffer& pixels = program->screen.Pixels();
  traced.screen.width = kScreenWidth;
  traced.screen.height = kScreenHeight;
  traced.screen.occupied.assign(pixels.begin(), pixels.end());
  return traced;
}

std::vector<DimensionNote> NotesOf(const FigureDimension& figure, const OrderDimension& order) {
  return DimensionNotesOf(figure.similarity, static_cast<int>(order.boxes.sizes.size()), order.boxes.dimension,
                          order.segments, order.distinctSegments, order.touches);
}

// The screen's boxes are no smaller than this: below it a box holds a pixel or none.
constexpr double kSmallestScreenBox = 2;

// The walk's boxes at the measurement's sizes (which it returns), and what
// the walk shows of overlaps and touches.
std::vector<double> MeasureBoxes(OrderDimension& measured, const std::vector<WalkPoint>& walk, double side,
                                 double sizeRatio) {
  measured.distinctSegments = DistinctSegments(walk, measured.segmentLength);
  measured.touches = measured.distinctSegments == measured.segments && RevisitsCorner(walk, measured.segmentLength);
  const WalkBounds bounds = BoundsOf(walk);
  std::vector<double> sizes =
      BoxSizes(side, sizeRatio, std::max(bounds.Width(), bounds.Height()), measured.segmentLength);
  measured.boxes = CountWalkBoxesAtSizes(walk, sizes);
  return sizes;
}

OrderDimension MeasureOrder(const FigureCatalogue& catalogue, const FigureDimension& dimension, int order) {
  const Figure& figure = catalogue.figures[static_cast<std::size_t>(dimension.figure)];
  OrderDimension measured;
  measured.order = order;
  const std::optional<double> step = ExactSideLength(figure, dimension.span, order);
  if (!step) return measured;
  const TracedOrder traced = TraceOrder(catalogue, dimension.figure, order, *step);
  measured.segments = traced.walk.empty() ? 0 : static_cast<std::int64_t>(traced.walk.size() - 1);
  measured.segmentLength = std::abs(*step);
  if (measured.segments == 0 || !(measured.segmentLength > 0)) return measured;
  const double side = std::abs(static_cast<double>(figure.sideLengths[1]));
  const std::vector<double> sizes = MeasureBoxes(measured, traced.walk, side, dimension.sizeRatio);
  std::vector<double> screenSizes;
  std::copy_if(sizes.begin(), sizes.end(), std::back_inserter(screenSizes),
               [](double size) { return size >= kSmallestScreenBox; });
  measured.pixels = CountPixelBoxesAtSizes(traced.screen, screenSizes);
  // The ruler from the figure's side down to the segment.
  std::vector<double> lengths;
  for (double r = side; r >= measured.segmentLength * (1 - 1e-9) && lengths.size() < 64; r /= dimension.sizeRatio) {
    lengths.push_back(r);
  }
  measured.ruler = MeasureWithRuler(traced.walk, lengths);
  measured.notes = NotesOf(dimension, measured);
  return measured;
}

// Ends closer than this share of a segment are the same point: far below the
// segment's length, far above the walk's rounding.
constexpr double kSamePointShare = 1.0 / 1024;

using QuantizedPoint = std::pair<std::int64_t, std::int64_t>;
QuantizedPoint Quantized(const WalkPoint& point, double quantum) {
  return QuantizedPoint{RoundHalfAway(point.x / quantum), RoundHalfAway(point.y / quantum)};
}

// Whole numbers from `low` to `high` as 0 to high - low, and how many there
// are; none where they are 2^62 or more.
struct Span {
  std::int64_t low = 0;
  std::uint64_t count = 0;
  std::uint64_t Of(std::int64_t value) const { return static_cast<std::uint64_t>(value) - static_cast<std::uint64_t>(low); }
};
std::optional<Span> SpanOf(std::int64_t low, std::int64_t high) {
  // Worked out without overflow: both ends are whole numbers of a double.
  const double count = static_cast<double>(high) - static_cast<double>(low) + 1;
  if (!(count < 0x1p62)) return std::nullopt;
  return Span{low, static_cast<std::uint64_t>(count)};
}

// Points packed into single whole numbers over the box of the points,
// ordered as the points are, with room for `extra` values under each: none
// where that reaches 2^63.
struct Packing {
  Span x, y;
  std::uint64_t Of(const QuantizedPoint& point) const { return x.Of(point.first) * y.count + y.Of(point.second); }
};
std::optional<Packing> PackingOf(const std::vector<QuantizedPoint>& points, double extra) {
  if (points.empty()) return std::nullopt;
  std::int64_t left = points[0].first, right = left, top = points[0].second, bottom = top;
  for (const auto& [x, y] : points) {
    left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
  }
  const std::optional<Span> x = SpanOf(left, right), y = SpanOf(top, bottom);
  if (!x || !y || !(static_cast<double>(x->count) * static_cast<double>(y->count) * extra < 0x1p63)) return std::nullopt;
  return Packing{*x, *y};
}

}  // namespace

std::vector<DimensionNote> DimensionNotesOf(const std::optional<double>& similarity, int sizes,
                                            const std::optional<double>& measured, std::int64_t segments,
                                            std::int64_t distinctSegments, bool touches) {
  if (sizes < kFewestSizes || !measured) return {DimensionNote{DimensionNoteKind::kTooFewOrders, 0}};
  if (!similarity) return {};
  if (std::abs(*measured - *similarity) <= kFarDimensionShare * *similarity) return {};
  DimensionNoteKind kind = DimensionNoteKind::kFar;
  if (distinctSegments < segments && *measured < *similarity) {
    kind = DimensionNoteKind::kOverlap;
  } else if (touches && distinctSegments == segments) {
    kind = DimensionNoteKind::kTouch;
  }
  return {DimensionNote{kind, *measured}};
}

Similarity SimilarityOf(const Figure& figure) {
  Similarity similarity;
  similarity.baseSegments = figure.segmentCount;
  similarity.span = BaseModelSpan(figure);
  if (similarity.span > 1 + kWholeTolerance && figure.segmentCount > 0) {
    similarity.dimension = std::log(static_cast<double>(figure.segmentCount)) / std::log(similarity.span);
  }
  std::ostringstream formula;
  formula.precision(6);
  formula << "log " << figure.segmentCount << " / log ";
  if (IsWhole(similarity.span)) {
    formula << std::llround(similarity.span);
  } else {
    formula << similarity.span;
  }
  similarity.formula = formula.str();
  similarity.sizeRatio = IsWhole(similarity.span) && similarity.span > 1.5 ? std::round(similarity.span) : 2;
  return similarity;
}

bool RevisitsCorner(const std::vector<WalkPoint>& walk, double segmentLength) {
  if (walk.size() < 3 || !(segmentLength > 0)) return false;
  const double quantum = segmentLength * kSamePointShare;
  std::vector<QuantizedPoint> corners;
  corners.reserve(walk.size());
  for (const WalkPoint& point : walk) corners.push_back(Quantized(point, quantum));
  // A closed walk's last point is its first.
  if (corners.back() == corners.front()) corners.pop_back();
  // Packed into single whole numbers where they fit, which sort faster.
  if (const std::optional<Packing> packing = PackingOf(corners, 1)) {
    std::vector<std::uint64_t> keys;
    keys.reserve(corners.size());
    for (const QuantizedPoint& corner : corners) keys.push_back(packing->Of(corner));
    std::sort(keys.begin(), keys.end());
    return std::adjacent_find(keys.begin(), keys.end()) != keys.end();
  }
  std::sort(corners.begin(), corners.end());
  return std::adjacent_find(corners.begin(), corners.end()) != corners.end();
}

std::vector<double> BoxSizes(double side, double ratio, double width, double segmentLength) {
  std::vector<double> sizes;
  if (!(side > 0) || !(ratio > 1) || !(segmentLength > 0) || !std::isfinite(side)) return sizes;
  // A size is kept down to a hair below the segment's length: both are the
  // side divided by the ratio as often, up to rounding.
  const double smallest = segmentLength * (1 - 1e-9);
  constexpr std::size_t kMostSizes = 64;
  for (double size = side; size >= smallest && sizes.size() < kMostSizes; size /= ratio) {
    if (size <= width / 4) sizes.push_back(size);
  }
  return sizes;
}

std::vector<WalkPoint> IdealWalkOf(const FigureCatalogue& catalogue, int figure, int order) {
  const Figure& record = catalogue.figures[static_cast<std::size_t>(figure)];
  const std::optional<double> step = ExactSideLength(record, BaseModelSpan(record), order);
  if (!step) return {};
  return TraceOrder(catalogue, figure, order, *step).walk;
}

std::int64_t DistinctSegments(const std::vector<WalkPoint>& walk, double segmentLength) {
  if (walk.size() < 2 || !(segmentLength > 0)) return 0;
  const double quantum = segmentLength * kSamePointShare;
  using End = QuantizedPoint;
  const auto endOf = [quantum](const WalkPoint& point) { return Quantized(point, quantum); };
  std::vector<std::pair<End, End>> segments;
  segments.reserve(walk.size() - 1);
  End previous = endOf(walk[0]);
  for (std::size_t i = 1; i < walk.size(); ++i) {
    const End end = endOf(walk[i]);
    segments.emplace_back(std::min(previous, end), std::max(previous, end));
    previous = end;
  }
  // A segment as one whole number where that fits: its first end packed,
  // then its second end's offset from the first (a step's length apart).
  std::vector<End> firsts;
  firsts.reserve(segments.size());
  std::int64_t lowX = 0, highX = 0, lowY = 0, highY = 0;
  for (const auto& [first, second] : segments) {
    firsts.push_back(first);
    const std::int64_t dx = second.first - first.first, dy = second.second - first.second;
    lowX = std::min(lowX, dx), highX = std::max(highX, dx), lowY = std::min(lowY, dy), highY = std::max(highY, dy);
  }
  const std::optional<Span> stepX = SpanOf(lowX, highX), stepY = SpanOf(lowY, highY);
  const double steps = stepX && stepY ? static_cast<double>(stepX->count) * static_cast<double>(stepY->count) : 0x1p63;
  if (const std::optional<Packing> packing = steps < 0x1p62 ? PackingOf(firsts, steps) : std::nullopt) {
    std::vector<std::uint64_t> keys;
    keys.reserve(segments.size());
    for (const auto& [first, second] : segments) {
      keys.push_back((packing->Of(first) * stepX->count + stepX->Of(second.first - first.first)) * stepY->count +
                     stepY->Of(second.second - first.second));
    }
    std::sort(keys.begin(), keys.end());
    return static_cast<std::int64_t>(std::unique(keys.begin(), keys.end()) - keys.begin());
  }
  std::sort(segments.begin(), segments.end());
  return static_cast<std::int64_t>(std::unique(segments.begin(), segments.end()) - segments.begin());
}

OrderDimension MeasureBoxDimension(const FigureCatalogue& catalogue, int number, int order) {
  const Figure& figure = catalogue.figures[static_cast<std::size_t>(number)];
  const std::optional<double> step = ExactSideLength(figure, BaseModelSpan(figure), order);
  if (!step || order < 1 || order > figure.orderCount || SegmentsPerDrawing(figure, order) > kMostSegmentsToMeasure) {
    OrderDimension measured;
    measured.order = order;
    return measured;
  }
  return MeasureBoxDimensionOfWalk(figure, order, TraceOrder(catalogue, number, order, *step).walk);
}

OrderDimension MeasureBoxDimensionOfWalk(const Figure& figure, int order, const std::vector<WalkPoint>& walk) {
  const Similarity similarity = SimilarityOf(figure);
  OrderDimension measured;
  measured.order = order;
  const std::optional<double> step = ExactSideLength(figure, similarity.span, order);
  if (!step) return measured;
  measured.segments = walk.empty() ? 0 : static_cast<std::int64_t>(walk.size() - 1);
  measured.segmentLength = std::abs(*step);
  if (measured.segments == 0 || !(measured.segmentLength > 0)) return measured;
  const WalkBounds bounds = BoundsOf(walk);
  const double side = std::abs(static_cast<double>(figure.sideLengths[1]));
  measured.boxes = CountWalkBoxesAtSizes(
      walk, BoxSizes(side, similarity.sizeRatio, std::max(bounds.Width(), bounds.Height()), measured.segmentLength));
  // The overlaps and touches only where a note may need them: a measure far
  // from the similarity dimension (each a sort of the walk's segments or corners).
  const bool far = similarity.dimension && measured.boxes.dimension &&
                   std::abs(*measured.boxes.dimension - *similarity.dimension) > kFarDimensionShare * *similarity.dimension;
  if (far) {
    measured.distinctSegments = DistinctSegments(walk, measured.segmentLength);
    measured.touches = measured.distinctSegments == measured.segments && RevisitsCorner(walk, measured.segmentLength);
  } else {
    measured.distinctSegments = measured.segments;
  }
  measured.notes = DimensionNotesOf(similarity.dimension, static_cast<int>(measured.boxes.sizes.size()),
                                    measured.boxes.dimension, measured.segments, measured.distinctSegments,
                                    measured.touches);
  return measured;
}

FigureDimension MeasureFigureDimension(const FigureCatalogue& catalogue, int number, int first, int last) {
  const Figure& figure = catalogue.figures[static_cast<std::size_t>(number)];
  FigureDimension dimension;
  dimension.figure = number;
  const Similarity similarity = SimilarityOf(figure);
  dimension.baseSegments = similarity.baseSegments;
  dimension.span = similarity.span;
  dimension.similarity = similarity.dimension;
  dimension.formula = similarity.formula;
  dimension.sizeRatio = similarity.sizeRatio;
  for (int order = std::max(first, 1); order <= std::min<int>(last, figure.orderCount); ++order) {
    if (SegmentsPerDrawing(figure, order) > kMostSegmentsToMeasure) break;
    dimension.orders.push_back(MeasureOrder(catalogue, dimension, order));
  }
  return dimension;
}

namespace {

int Channel(std::uint32_t colour, int shift) { return static_cast<int>(colour >> shift & 0xFF); }

// Whether two colours are within kForegroundDistance of each other in each
// of red, green and blue.
bool Near(std::uint32_t a, std::uint32_t b) {
  for (const int shift : {24, 16, 8}) {
    if (std::abs(Channel(a, shift) - Channel(b, shift)) > kForegroundDistance) return false;
  }
  return true;
}

}  // namespace

PixelMask ForegroundOf(const Picture& picture, std::uint32_t background) {
  PixelMask mask;
  mask.width = picture.width;
  mask.height = picture.height;
  mask.occupied.resize(picture.pixels.size());
  for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
    const std::uint32_t pixel = picture.pixels[i];
    mask.occupied[i] = !Near(pixel, background) && Channel(pixel, 0) >= 128 ? 1 : 0;
  }
  return mask;
}

namespace {

// In each of red, green and blue the middle of the colours' values (the mean
// of the two in the middle when they are even in number); opaque.
std::uint32_t MiddleColour(const std::vector<std::uint32_t>& colours) {
  std::uint32_t colour = 0xFF;
  std::vector<std::uint32_t> values(colours.size());
  for (const int shift : {24, 16, 8}) {
    for (std::size_t i = 0; i < colours.size(); ++i) values[i] = colours[i] >> shift & 0xFF;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    colour |= ((values[(n - 1) / 2] + values[n / 2] + 1) / 2) << shift;
  }
  return colour;
}

}  // namespace

std::uint32_t BackgroundColour(const Picture& picture) {
  if (picture.width <= 0 || picture.height <= 0) return 0;
  const auto at = [&](int x, int y) {
    return picture.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
                          static_cast<std::size_t>(x)];
  };
  const int right = picture.width - 1, bottom = picture.height - 1;
  const std::vector<std::uint32_t> corners{at(0, 0), at(right, 0), at(0, bottom), at(right, bottom)};
  bool agree = true;
  for (const std::uint32_t corner : corners) agree = agree && Near(corner, corners.front());
  if (agree) return MiddleColour(corners);

  // The border, each pixel once.
  std::vector<std::uint32_t> border;
  for (int x = 0; x <= right; ++x) {
    border.push_back(at(x, 0));
    if (bottom > 0) border.push_back(at(x, bottom));
  }
  for (int y = 1; y < bottom; ++y) {
    border.push_back(at(0, y));
    if (right > 0) border.push_back(at(right, y));
  }
  // The commonest colour among them: counted in cubes of 16 levels a side,
  // each cube with its neighbours, so that a noisy background spread over a
  // few cubes still outnumbers a line that crosses the border.
  constexpr int kLevels = 16, kCubeSide = 256 / kLevels;
  const auto cubeOf = [](std::uint32_t colour, int shift) { return Channel(colour, shift) / kCubeSide; };
  std::vector<int> cubes(kLevels * kLevels * kLevels, 0);
  for (const std::uint32_t colour : border) {
    ++cubes[static_cast<std::size_t>((cubeOf(colour, 24) * kLevels + cubeOf(colour, 16)) * kLevels + cubeOf(colour, 8))];
  }
  int best = -1, bestR = 0, bestG = 0, bestB = 0;
  for (int r = 0; r < kLevels; ++r) {
    for (int g = 0; g < kLevels; ++g) {
      for (int b = 0; b < kLevels; ++b) {
        int count = 0;
        for (int dr = std::max(r - 1, 0); dr <= std::min(r + 1, kLevels - 1); ++dr) {
          for (int dg = std::max(g - 1, 0); dg <= std::min(g + 1, kLevels - 1); ++dg) {
            for (int db = std::max(b - 1, 0); db <= std::min(b + 1, kLevels - 1); ++db) {
              count += cubes[static_cast<std::size_t>((dr * kLevels + dg) * kLevels + db)];
            }
          }
        }
        if (count > best) best = count, bestR = r, bestG = g, bestB = b;
      }
    }
  }
  const auto centre = [](int cube) { return static_cast<std::uint32_t>(cube * kCubeSide + kCubeSide / 2); };
  const std::uint32_t middle = centre(bestR) << 24 | centre(bestG) << 16 | centre(bestB) << 8 | 0xFF;
  std::vector<std::uint32_t> near;
  for (const std::uint32_t colour : border) {
    if (Near(colour, middle)) near.push_back(colour);
  }
  return MiddleColour(near);
}

BoxCounts MeasurePicture(const PixelMask& mask) {
  int left = mask.width, right = -1, top = mask.height, bottom = -1;
  for (int y = 0; y < mask.height; ++y) {
    for (int x = 0; x < mask.width; ++x) {
      if (!mask.At(x, y)) continue;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return {};
  const int extent = std::max(right - left, bottom - top) + 1;
  std::vector<double> sizes;
  for (int size = 1; size * kLeastBoxesAcross <= extent; size *= 2) sizes.insert(sizes.begin(), size);
  return CountPixelBoxesAtSizes(mask, sizes);
}

}  // namespace fractales
