/*
 * Prints a catalogue as labelled data lines under comment lines, in an order that must agree with
 * the record layout texts. Each figure goes out as its heading, its note and then four parts, each
 * part joined into one line by a shared helper that takes the number format as a function. Side
 * lengths are written so that they read back unchanged.
 */
#include "lesson/catalogues/catalogue_writer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace fractales {
namespace {

constexpr int kFirstLabel = 53;
constexpr int kLinesPerFigure = 4;

constexpr std::array<std::string_view, 4> kRecordLayout = {
    "# segmentCount, turnAngle0, turnAngle1, turnAngle3, repeatLimit, reservedField, stepLimit, orderCount\n",
    "# startX, startY, thumbX, thumbY, thumbDepth\n",
    "# turnCodes: segmentCount codes; 0, 1, 3 turn by turnAngle0, 1, 3; 2 goes straight on\n",
    "# sideLengths: orderCount lengths in pixels, for orders 1 to orderCount\n",
};

template <typename Number>
std::string Joined(const Number* first, int count, std::string (*text)(Number)) {
  // A count of 0 leaves the line empty, which the file writer tests for.
  std::string line;
  for (int i = 0; i < count; ++i) line += (i > 0 ? "," : "") + text(first[i]);
  return line;
}

std::string IntegerText(std::int16_t value) { return std::to_string(value); }

// Puts a comment mark on each line of the note, so none can be read as data. An empty note adds
// nothing, and a final line break adds no extra line.
std::string Commented(const std::string& note) {
  std::string lines;
  std::size_t start = 0;
  while (start < note.size()) {
    const std::size_t end = note.find('\n', start);
    lines += "# " + note.substr(start, end - start) + "\n";
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace

const std::array<std::string_view, 4>& CatalogueRecordLayout() { return kRecordLayout; }

// Figure 1 starts at 53, and figure 6's last line is 53 + 4 * 5 + 3 = 76.
int CatalogueLineLabel(int number, int part) { return kFirstLabel + kLinesPerFigure * (number - 1) + part; }

std::string DecimalText(float value) {
  // A record's decimals have no exponent: as many places as the single
  // takes to read back, down to the smallest there is.
  char text[128];
  // The first number of places that reads back wins: 0.1 fails as "0" and passes as "0.1". The
  // buffer holds the longest case, a sign, 39 digits, a point and 60 places.
  for (int digits = 0; digits <= 60; ++digits) {
    std::snprintf(text, sizeof text, "%.*f", digits, static_cast<double>(value));
    if (std::strtof(text, nullptr) == value) break;
  }
  std::string decimal = text;
  // Zeros are cut only after a point, so 100 stays "100".
  if (decimal.find('.') != std::string::npos) {
    while (decimal.back() == '0') decimal.pop_back();
    if (decimal.back() == '.') decimal.pop_back();
  }
  return decimal;
}

std::string CatalogueFileText(const FigureCatalogue& catalogue, const FigureNotes& notes, std::string_view header) {
  std::string file(header);
  for (int number = 1; number <= kFigureCount; ++number) {
    const Figure& f = catalogue.figures[static_cast<std::size_t>(number)];
    file += "\n# Figure " + std::to_string(number) + "\n" + Commented(notes[static_cast<std::size_t>(number)]);
    // Hides the parameter of the same name, already copied into the file text. The order here and
    // in the positions is the one the layout comments name.
    const std::int16_t header[] = {f.segmentCount, f.turnAngle0,    f.turnAngle1, f.turnAngle3,
                                   f.repeatLimit,  f.reservedField, f.stepLimit,  f.orderCount};
    const std::int16_t positions[] = {f.startX, f.startY, f.thumbX, f.thumbY, f.thumbDepth};
    // Counts are clamped to the slots so that joining cannot read outside the figure's arrays.
    const int codes = std::clamp<int>(f.segmentCount, 0, kTurnCodeSlots);
    // Lengths are stored from index 1, for order 1, so one slot fewer is available and the joining
    // starts one past the beginning.
    const int lengths = std::clamp<int>(f.orderCount, 0, kSideLengthSlots - 1);
    const std::string lines[] = {Joined(header, 8, IntegerText), Joined(positions, 5, IntegerText),
                                 Joined(f.turnCodes.data(), codes, IntegerText),
                                 Joined(f.sideLengths.data() + 1, lengths, DecimalText)};
    for (int part = 0; part < kLinesPerFigure; ++part) {
      file += kRecordLayout[static_cast<std::size_t>(part)];
      // A line of no items would be read as one empty item, a 0.
      file += lines[part].empty() ? std::string("# (none)")
                                  : std::to_string(CatalogueLineLabel(number, part)) + ": " + lines[part];
      file += "\n";
    }
  }
  return file;
}

}  // namespace fractales
