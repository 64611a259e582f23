/*
 * Lays a catalogue out as plain text, one row per figure, and returns it as a single string. The
 * highest order of the catalogue is found first, because the header and the rows must agree on how
 * many order columns there are. Both parts write to the same stream with the same width constants,
 * which keeps the numbers in line.
 */
#include "lesson/numbers/figure_table.h"

#include <algorithm>
#include <iomanip>
#include <sstream>

#include "lesson/tracing/loaded_catalogue.h"

namespace fractales {
namespace {

// Each number is right-aligned under the end of its heading.
constexpr int kFigureWidth = 6, kSidesWidth = 7, kBaseModelWidth = 12, kOrdersWidth = 8;
constexpr int kGap = 2;
constexpr int kOrderColumnWidth = 8;

const Figure& FigureNumber(const FigureCatalogue& catalogue, int number) {
  return catalogue.figures[static_cast<std::size_t>(number)];
}

int HighestOrder(const FigureCatalogue& catalogue) {
  int highest = 0;
  for (int f = 1; f <= kFigureCount; ++f) highest = std::max<int>(highest, FigureNumber(catalogue, f).orderCount);
  return highest;
}

void WriteHeader(std::ostream& out, int highestOrder) {
  // The headings are spaced by hand to end at columns 6, 13, 25 and 33, the running sums of the
  // widths above; a changed width needs this text changed too.
  out << "figure  sides  base model  orders  segments at each order\n";
  out << std::string(kFigureWidth + kSidesWidth + kBaseModelWidth + kOrdersWidth + kGap, ' ');
  for (int order = 1; order <= highestOrder; ++order) out << std::setw(kOrderColumnWidth) << order;
  out << "\n";
}

void WriteFigureRow(std::ostream& out, int number, const Figure& figure, int highestOrder) {
  // Joined into one string first, since setw pads just the next item written and would otherwise
  // align "1-" alone.
  std::ostringstream orders;
  orders << "1-" << figure.orderCount;
  out << std::setw(kFigureWidth) << number << std::setw(kSidesWidth) << figure.repeatLimit + 1
      << std::setw(kBaseModelWidth) << figure.segmentCount << std::setw(kOrdersWidth) << orders.str()
      << std::string(kGap, ' ');
  for (int order = 1; order <= highestOrder; ++order) {
    out << std::setw(kOrderColumnWidth);
    if (order <= figure.orderCount) {
      out << SegmentsPerDrawing(figure, order);
    } else {
      out << "-";
    }
  }
  out << "\n";
}

}  // namespace

std::string FigureTable(const FigureCatalogue& catalogue) {
  std::ostringstream out;
  const int highestOrder = HighestOrder(catalogue);
  WriteHeader(out, highestOrder);
  for (int f = 1; f <= kFigureCount; ++f) WriteFigureRow(out, f, FigureNumber(catalogue, f), highestOrder);
  return out.str();
}

}  // namespace fractales
