#pragma once
// What the box-counting worksheet says and shows, for one order of a figure:
// the ideal walk, laid under grids of three box sizes (order 1's side over
// the size ratio, its square and its cube: 1/3, 1/9 and 1/27 for the
// snowflake), each at the placing of the grid where its count is the least
// over the measurement's offsets, so that the boxes a student counts on the
// printed grid are those of the key; the table of sizes and counts with
// their logarithms, the fitted slope and its comparison with log N / log S,
// and the notes. Every word is the language's, every number written by its
// rules; the answer key has the counts, the blank sheet leaves them out.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "lesson/measurement/box_count.h"
#include "program/catalogue/figure_catalogue.h"
#include "program/language.h"

namespace fractales {

// A sheet has at most this many grids.
inline constexpr int kBoxSheetGrids = 3;

struct BoxSheetGrid {
  double size = 0;    // the box's side, in the screen's pixels
  int power = 0;      // size = order 1's side / ratio^power
  WalkPoint origin;   // the grid's corner: every point of the walk right of and below it
  std::int64_t columns = 0, rows = 0;  // the boxes that cover the figure
  std::vector<std::pair<std::int64_t, std::int64_t>> cells;  // the occupied boxes, by column and row
  std::int64_t count = 0;
  std::string fraction;  // "1/9"
  std::string caption;   // "Box side s = 1/9 of order 1's side"
  std::string counted;   // "48 boxes" on the key; "" on the blank sheet
};

struct BoxSheetRequest {
  int figure = 0;
  int order = 0;
  Language language = Language::kSpanish;
  bool answerKey = true;
  // Boxes smaller than this share of the figure's larger side are too small
  // to count on the printed picture: the sheet takes the finest three sizes
  // at or above it.
  double smallestShare = 0;
};

struct BoxWorksheet {
  int figure = 0, order = 0;
  bool answerKey = true;
  std::vector<WalkPoint> walk;  // the ideal walk of the order
  WalkBounds bounds;
  double side = 0;   // order 1's side
  double ratio = 0;  // from one size to the next
  std::vector<BoxSheetGrid> grids;  // largest first
  std::optional<LineFit> fit;       // log10 N against log10(1/s), s in order 1's sides
  std::optional<double> similarity;

  std::string heading, studentName, title, instructions;
  std::vector<std::string> columns;            // size, count, log(1/s), log N
  std::vector<std::vector<std::string>> rows;  // a row a grid; "" for the students
  std::string logs;                            // how the logarithms are taken, and the plot
  std::string chartTitle, xLabel, yLabel;
  // The log-log grid: each grid's point (log(1/s), log N, s in order 1's
  // sides, no count below 1), the axes from 0 to a whole half past the
  // largest value, and the label of every half as the language writes it.
  struct AxisLabel {
    double value = 0;
    std::string text;
  };
  std::vector<double> pointX, pointY;
  double axisEndX = 0.5, axisEndY = 0.5;
  std::vector<AxisLabel> labelsX, labelsY;
  std::string slope, comparison;  // the key's answers, or the blanks to fill
  std::vector<std::string> notes;  // the key's only
  std::vector<std::string> noteLines;  // each note after its label: "Note: ..."
};

// None where the order has no size between order 1's side and its segment.
std::optional<BoxWorksheet> BoxWorksheetOf(const FigureCatalogue& catalogue, const BoxSheetRequest& request);

// The sheet's sizes: order 1's side / ratio^k (k from 1), down to the
// segment's length and no smaller than `smallest`, the finest `count` of
// them, largest first, by their powers k.
std::vector<int> BoxSheetPowers(double side, double ratio, double segmentLength, double smallest, int count);

}  // namespace fractales
