#pragma once
// A figure's dimension measured order by order, as a class would measure
// it: boxes laid over the exact segments of the ideal walk, the same boxes
// over the 640 x 480 screen the program draws, and the ruler walked along
// the ideal walk; each beside the similarity dimension log N / log S, with a
// note where the two stand far apart and why. Also any picture's boxes.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "lesson/measurement/box_count.h"
#include "lesson/measurement/ruler.h"
#include "program/catalogue/figure_catalogue.h"

namespace fractales {

enum class DimensionNoteKind {
  kTooFewOrders,  // too few sizes between the figure's width and its segments
  kOverlap,       // the copies overlap, so the boxes count fewer than N per order
  kTouch,         // far from it, the curve touching itself at points, its copies not overlapping
  kFar,           // far from the similarity dimension, no overlap found
};

struct DimensionNote {
  DimensionNoteKind kind = DimensionNoteKind::kFar;
  double measured = 0;
};

// A measurement this far from the similarity dimension, as a share of it, gets a note.
inline constexpr double kFarDimensionShare = 0.05;
// Fewer sizes than this leave too few points for a slope worth the name.
inline constexpr int kFewestSizes = 3;

struct OrderDimension {
  int order = 0;
  std::int64_t segments = 0;
  double segmentLength = 0;          // of the ideal walk
  std::int64_t distinctSegments = 0;  // segments that no other one lies on
  bool touches = false;              // a corner reached twice, no segment traced twice
  BoxCounts boxes;                   // over the exact segments
  BoxCounts pixels;                  // over the drawn screen
  RulerCounts ruler;
  std::vector<DimensionNote> notes;
};

struct FigureDimension {
  int figure = 0;
  int baseSegments = 0;  // N
  double span = 0;       // S
  std::optional<double> similarity;  // log N / log S; none with no span above 1
  std::string formula;               // "log 4 / log 3"
  double sizeRatio = 0;  // from one box size to the next: S when it is whole, else 2
  std::vector<OrderDimension> orders;
};

// The similarity dimension of a figure's record and how the box sizes step.
struct Similarity {
  int baseSegments = 0;              // N
  double span = 0;                   // S
  std::optional<double> dimension;   // log N / log S; none with no span above 1
  std::string formula;               // "log 4 / log 3"
  double sizeRatio = 0;              // S when it is whole, else 2
};
Similarity SimilarityOf(const Figure& figure);

// The notes on a measured dimension: too few sizes (or no slope), the
// copies overlapping, the curve touching itself, or only far from the
// similarity dimension; none where it stands within kFarDimensionShare.
std::vector<DimensionNote> DimensionNotesOf(const std::optional<double>& similarity, int sizes,
                                            const std::optional<double>& measured, std::int64_t segments,
                                            std::int64_t distinctSegments, bool touches);

// The box sizes: order 1's side divided by `ratio` again and again, from
// the first at most a quarter of the figure's width down to the segment's length.
std::vector<double> BoxSizes(double side, double ratio, double width, double segmentLength);

// Only the boxes over the exact segments of one order, with the notes on
// them: what the lesson document gives of the measurement, at a fraction of
// the whole one's cost. Its distinct segments and touches are worked out
// only where the boxes stand far from the similarity dimension (elsewhere
// they are said to be the segments, and no touch), for the notes. Nothing
// measured where the figure has no span or the order more than
// kMostSegmentsToMeasure segments.
OrderDimension MeasureBoxDimension(const FigureCatalogue& catalogue, int figure, int order);

// The same over the walk of `order` already traced, as IdealWalkOf traces it.
OrderDimension MeasureBoxDimensionOfWalk(const Figure& figure, int order, const std::vector<WalkPoint>& walk);

// The catalogue's figure at orders `first` to `last` (within its orders;
// orders of more than kMostSegmentsToMeasure segments are left out).
FigureDimension MeasureFigureDimension(const FigureCatalogue& catalogue, int figure, int first, int last);

// The ideal walk of one order: the tracer's headings stepped in real
// numbers from its start, with order 1's side / span^(order - 1).
std::vector<WalkPoint> IdealWalkOf(const FigureCatalogue& catalogue, int figure, int order);

// Segments of the walk that no other one lies on, end to end.
std::int64_t DistinctSegments(const std::vector<WalkPoint>& walk, double segmentLength);
// Whether the walk reaches one of its corners twice (its end back at its
// start is not one).
bool RevisitsCorner(const std::vector<WalkPoint>& walk, double segmentLength);

// A picture: its pixels as 0xRRGGBBAA, row by row.
struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
};

// Pictures narrower or lower than this have too few sizes to count.
inline constexpr int kSmallestPictureSide = 16;

// A pixel this far from the background's colour in one of red, green and
// blue (of 255) is drawn: a photograph's or a scan's background varies by
// less, a line drawn on it by more.
inline constexpr int kForegroundDistance = 48;

// The pixels that are not the background colour. An alpha below half is
// background whatever its colour.
PixelMask ForegroundOf(const Picture& picture, std::uint32_t background);
// The background's colour. When the four corners are alike (none more than
// the foreground's distance from another), it is theirs: in each of red,
// green and blue the middle of their values (the mean of the two in the
// middle), so that a noisy background still gives it. Otherwise it is the
// colour most of the border's pixels have (the middle of those near the
// commonest), so that a line drawn from corner to corner, or a corner drawn
// over, does not take the background's place.
std::uint32_t BackgroundColour(const Picture& picture);

// Box sizes 1, 2, 4 ... pixels up to a sixteenth of the occupied part's
// larger side, the counts and their slope. A picture has no sizes of its
// own to fit the boxes to: boxes larger than that are mostly cut by the
// edges of what is drawn, and bend the line (a square of 200 pixels in boxes
// of 32 takes 7 x 7 of them, not 6.25²).
inline constexpr int kLeastBoxesAcross = 16;
BoxCounts MeasurePicture(const PixelMask& mask);

}  // namespace fractales
