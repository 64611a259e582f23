/*
 * Turns one order of a figure into a box-counting exercise or its answer key. BoxSheetPowers picks
 * the box sizes as powers of one ratio, and BoxWorksheetOf lays a grid for each where the walk
 * needs the fewest boxes, trims it to the occupied part, then derives the table, the fit and the
 * axes from those grids. Power and ratio travel together: the size, the printed fraction and the
 * logarithm all come from the pair. Exercise and key share this path until the answers are put
 * into words, where the exercise returns early.
 */
#include "lesson/measurement/box_worksheet.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "lesson/measurement/dimension_table.h"
#include "lesson/measurement/figure_dimension.h"
#include "lesson/numbers/figure_numbers.h"
#include "lesson/numbers/lesson_words.h"
#include "lesson/numbers/number_format.h"

namespace fractales {
namespace {

std::string Words(Language language, std::string_view key) { return std::string(TextOf(language, key)); }

// "+0.03" or "-0.03": a difference says which way it goes.
std::string Signed(double value, int decimals, const NumberStyle& style) {
  // The sign is decided on the rounded text, not the value: 0.004 at two decimals reads as zero
  // and gets no plus. Both decimal separators are skipped in the search for a nonzero digit.
  const std::string text = Fixed(value, decimals, style);
  return value > 0 && text.find_first_not_of("0.,") != std::string::npos ? "+" + text : text;
}

// "1/27", or "1/2.5^3" where the ratio is not whole.
std::string Fraction(double ratio, int power, const NumberStyle& style) {
  // The power is tested for being whole, not the ratio: the square root of 3 with power 2 gives
  // 1/3, while 2.5 with power 3 is 15.625 and stays a power. The tolerance absorbs the rounding of
  // pow.
  const double denominator = std::pow(ratio, power);
  if (std::abs(denominator - std::round(denominator)) < 1e-9) return "1/" + Whole(std::llround(denominator), style);
  return "1/" + Significant(ratio, 4, style) + "^" + std::to_string(power);
}

}  // namespace

// With side 81, ratio 3, segment 1 and no smallest size, the sizes 27, 9, 3 and 1 pass, powers 1
// to 4; a count of 3 then keeps 2, 3 and 4.
std::vector<int> BoxSheetPowers(double side, double ratio, double segmentLength, double smallest, int count) {
  std::vector<int> powers;
  // Written as negated comparisons so that NaN is refused too. An infinite side would stay
  // infinite however often it is divided.
  if (!(side > 0) || !(ratio > 1) || !(segmentLength > 0) || !std::isfinite(side)) return powers;
  // The segment is order 1's side over the ratio as often, up to rounding.
  const double finest = std::max(segmentLength * (1 - 1e-9), smallest);
  double size = side / ratio;
  // The cap of 64 bounds the loop where the ratio is barely above 1 and the size hardly shrinks.
  for (int power = 1; size >= finest && power <= 64; ++power, size /= ratio) powers.push_back(power);
  // Powers rise as sizes fall, so dropping from the front drops the largest boxes and keeps the
  // finest.
  if (static_cast<int>(powers.size()) > count) powers.erase(powers.begin(), powers.end() - count);
  return powers;
}

// None when the walk has no segment, no size fits, or no grid is left. The request's figure must
// be an index into the catalogue, as it is used directly.
std::optional<BoxWorksheet> BoxWorksheetOf(const FigureCatalogue& catalogue, const BoxSheetRequest& request) {
  const Figure& figure = catalogue.figures[static_cast<std::size_t>(request.figure)];
  const Language language = request.language;
  const NumberStyle style = NumberStyleOf(language);
  const Similarity similarity = SimilarityOf(figure);
  BoxWorksheet sheet;
  sheet.figure = request.figure;
  sheet.order = request.order;
  sheet.answerKey = request.answerKey;
  sheet.similarity = similarity.dimension;
  sheet.side = std::abs(static_cast<double>(figure.sideLengths[1]));
  sheet.walk = IdealWalkOf(catalogue, request.figure, request.order);
  // A span of 1 or less would not shorten the segment from order to order, and the division below
  // relies on that.
  if (sheet.walk.size() < 2 || !(similarity.span > 1)) return std::nullopt;
  sheet.bounds = BoundsOf(sheet.walk);
  const double segment = sheet.side / std::pow(similarity.span, request.order - 1);
  const double smallest = request.smallestShare * std::max(sheet.bounds.Width(), sheet.bounds.Height());
  // Powers of 1/S; where fewer than three of them are large enough to count
  // and no smaller than the segment, powers of 1/2, which step more finely.
  sheet.ratio = similarity.sizeRatio;
  std::vector<int> powers = BoxSheetPowers(sheet.side, sheet.ratio, segment, smallest, kBoxSheetGrids);
  // Halves replace the figure's own ratio only if they give strictly more grids. At order 3 with
  // span and ratio 3 the segment is 1/9 of the side: powers of 3 give two sizes, 1/3 and 1/9, but
  // halves give three, 1/2, 1/4 and 1/8. The ratio must change along with the powers.
  if (static_cast<int>(powers.size()) < kBoxSheetGrids && sheet.ratio != 2) {
    std::vector<int> halves = BoxSheetPowers(sheet.side, 2, segment, smallest, kBoxSheetGrids);
    if (halves.size() > powers.size()) powers = std::move(halves), sheet.ratio = 2;
  }
  if (powers.empty()) return std::nullopt;

  std::vector<double> sizes;
  for (const int power : powers) sizes.push_back(sheet.side / std::pow(sheet.ratio, power));
  // Sizes whose grid would be too large are missing from the result, so its indices need not match
  // those of the powers.
  const BoxCounts least = CountWalkBoxesAtSizes(sheet.walk, sizes);
  for (std::size_t i = 0; i < least.sizes.size(); ++i) {
    BoxSheetGrid grid;
    grid.size = least.sizes[i];
    // The power is found again by the size's exact value, so the counting must hand back the very
    // doubles it was given.
    grid.power = powers[static_cast<std::size_t>(std::find(sizes.begin(), sizes.end(), grid.size) - sizes.begin())];
    // The grid where the least count was found: what is printed is what is counted.
    OccupiedBoxes boxes = WalkBoxesAt(sheet.walk, grid.size, least.placings[i]);
    grid.origin = boxes.origin;
    grid.cells = std::move(boxes.cells);
    grid.count = static_cast<std::int64_t>(grid.cells.size());
    // The grid printed is the columns and rows from the first occupied box
    // to the last: its corner moves to the first, the boxes keep their places.
    std::int64_t firstColumn = INT64_MAX, firstRow = INT64_MAX, lastColumn = 0, lastRow = 0;
    for (const auto& [column, row] : grid.cells) {
      firstColumn = std::min(firstColumn, column), lastColumn = std::max(lastColumn, column);
      firstRow = std::min(firstRow, row), lastRow = std::max(lastRow, row);
    }
    // Without a box the first column and row are still INT64_MAX and would throw the corner far
    // off; a zero count would also have no logarithm below.
    if (grid.cells.empty()) continue;
    // Boxes in columns 2 to 7 and rows 1 to 4 become 0 to 5 and 0 to 3, the corner moves two boxes
    // right and one down, and the grid is 6 by 4.
    for (auto& [column, row] : grid.cells) column -= firstColumn, row -= firstRow;
    grid.origin.x += static_cast<double>(firstColumn) * grid.size;
    grid.origin.y += static_cast<double>(firstRow) * grid.size;
    grid.columns = lastColumn - firstColumn + 1;
    grid.rows = lastRow - firstRow + 1;
    grid.fraction = Fraction(sheet.ratio, grid.power, style);
    grid.caption = FilledIn(TextOf(language, "lesson.boxes.size"), {{"fraction", grid.fraction}});
    if (request.answerKey) {
      grid.counted = FilledIn(TextOf(language, "lesson.boxes.counted"), {{"count", Whole(grid.count, style)}});
    }
    sheet.grids.push_back(std::move(grid));
  }
  if (sheet.grids.empty()) return std::nullopt;

  const LessonWords& words = WordsOf(language);
  sheet.heading = request.answerKey ? words.answerKey : words.exercise;
  sheet.studentName = words.studentName;
  const std::string name = FigureName(words, request.figure, IsBuiltIn(figure, request.figure), figure.repeatLimit + 1,
                                      figure.segmentCount);
  sheet.title = FilledIn(TextOf(language, "lesson.boxes.title"),
                         {{"figure", Filled(words.sheetTitle, {{"figure", std::to_string(request.figure)}, {"name", name}})}});
  sheet.instructions =
      FilledIn(TextOf(language, "lesson.boxes.instructions"), {{"order", std::to_string(request.order)}});
  sheet.columns = {Words(language, "lesson.boxes.column-size"), Words(language, "lesson.boxes.column-count"),
                   "log(1/s)", "log N"};
  std::vector<double> x, y;
  for (const BoxSheetGrid& grid : sheet.grids) {
    // With s in order 1's sides, log(1/s) is just the power times the ratio's logarithm: 1/9 gives
    // 2 × 0.477 = 0.954. Another unit would shift the line but leave its slope.
    const double logInverse = grid.power * std::log10(sheet.ratio);
    const double logCount = std::log10(static_cast<double>(grid.count));
    x.push_back(logInverse);
    y.push_back(logCount);
    if (request.answerKey) {
      sheet.rows.push_back({grid.fraction, Whole(grid.count, style), Fixed(logInverse, 3, style), Fixed(logCount, 3, style)});
    } else {
      sheet.rows.push_back({grid.fraction, "", "", ""});
    }
  }
  // None with a single grid. The exercise carries the fit, counts and points as well; only their
  // wording is withheld.
  sheet.fit = FitLine(x, y);
  // Grid lines every tenth and labels every half, from 0 to a whole half past the largest value.
  const auto axisEnd = [](double largest) { return std::max(0.5, std::ceil(largest * 1.1 * 2) / 2); };
  double largestX = 0, largestY = 0;
  for (const BoxSheetGrid& grid : sheet.grids) {
    sheet.pointX.push_back(grid.power * std::log10(sheet.ratio));
    sheet.pointY.push_back(std::log10(static_cast<double>(std::max<std::int64_t>(grid.count, 1))));
    largestX = std::max(largestX, sheet.pointX.back());
    largestY = std::max(largestY, sheet.pointY.back());
  }
  // A largest value of 1.43 grows by a tenth to 1.573 and ends the axis at 2.0. The minimum of 0.5
  // keeps an axis from having no length when a lone box gives log 1 = 0.
  sheet.axisEndX = axisEnd(largestX);
  sheet.axisEndY = axisEnd(largestY);
  // Counts in whole tenths, five at a time: an end of 1.5 is 15 and gives labels at 0, 0.5, 1.0
  // and 1.5.
  const auto halves = [&](double end) {
    std::vector<BoxWorksheet::AxisLabel> labels;
    for (int i = 0; i <= static_cast<int>(std::lround(end * 10)); i += 5) labels.push_back({i / 10.0, Fixed(i / 10.0, 1, style)});
    return labels;
  };
  sheet.labelsX = halves(sheet.axisEndX);
  sheet.labelsY = halves(sheet.axisEndY);
  sheet.logs = Words(language, "lesson.boxes.logs");
  sheet.chartTitle = Words(language, "lesson.measure.chart-title");
  sheet.xLabel = Words(language, "lesson.measure.chart-x");
  sheet.yLabel = Words(language, "lesson.measure.chart-y");
  // The exercise leaves here with blanks to fill, so its notes stay empty.
  if (!request.answerKey) {
    sheet.slope = Words(language, "lesson.boxes.slope-blank");
    sheet.comparison = Words(language, "lesson.boxes.compare-blank");
    return sheet;
  }
  if (sheet.fit) {
    sheet.slope = FilledIn(TextOf(language, "lesson.boxes.slope"),
                           {{"value", Fixed(sheet.fit->slope, 2, style)}, {"r2", Fixed(sheet.fit->r2, 3, style)}});
    if (similarity.dimension) {
      // A slope of 1.30 against 1.26 gives +0.04, and a share of +3.2 percent of the similarity
      // dimension. Without that dimension the comparison stays empty.
      const double difference = sheet.fit->slope - *similarity.dimension;
      sheet.comparison = FilledIn(TextOf(language, "lesson.boxes.compare"),
                                  {{"formula", similarity.formula},
                                   {"similarity", Fixed(*similarity.dimension, 2, style)},
                                   {"difference", Signed(difference, 2, style)},
                                   {"share", Signed(100 * difference / *similarity.dimension, 1, style)}});
    }
  } else {
    sheet.slope = Words(language, "lesson.measure.none");
  }
  const auto segments = static_cast<std::int64_t>(sheet.walk.size() - 1);
  const std::int64_t distinct = DistinctSegments(sheet.walk, segment);
  // Corners are looked at only when no segment is repeated, so a repeated segment is never
  // reported as a mere touch.
  const bool touches = distinct == segments && RevisitsCorner(sheet.walk, segment);
  const std::optional<double> measured = sheet.fit ? std::optional<double>(sheet.fit->slope) : std::nullopt;
  for (const DimensionNote& note : DimensionNotesOf(similarity.dimension, static_cast<int>(sheet.grids.size()),
                                                    measured, segments, distinct, touches)) {
    sheet.notes.push_back(NoteText(similarity.formula, similarity.dimension, note, language));
  }
  const std::string notesLabel = Words(language, "lesson.note-label");
  for (const std::string& note : sheet.notes) {
    sheet.noteLines.push_back(Labelled(language, notesLabel, note));
  }
  return sheet;
}

}  // namespace fractales
