/*
 * Turns finished measurements into strings; nothing is measured here and no state is kept between
 * calls. DimensionTable and PictureDimensionTable choose a writer by format, and the writers walk
 * figures, then orders, then the sizes with their counts. Two ways of printing numbers run side by
 * side: Shown for readers, Data for programs, and a writer must not mix them, or a decimal comma
 * could end up in CSV or JSON. The notes' wording comes from the NoteText overloads, which the
 * text and JSON writers share.
 */
#include "lesson/measurement/dimension_table.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "base/text.h"
#include "lesson/numbers/lesson_words.h"
#include "lesson/numbers/number_format.h"

namespace fractales {
namespace {

// Makes an owned string of a text that has no places to fill in; those with places go through
// FilledIn instead.
std::string Words(Language language, std::string_view key) { return std::string(TextOf(language, key)); }

// Numbers for people, with the language's decimal point.
std::string Shown(const char* format, double value, Language language) {
  return Localised(Printed(format, value), language);
}

// Numbers for programs: a dot, and null for what is not a number.
std::string Data(double value) { return std::isfinite(value) ? Printed("%.7g", value) : "null"; }
// A missing value and a non-finite one both come out as null, so a reader of the JSON can't tell
// them apart.
std::string Data(const std::optional<double>& value) { return value ? Data(*value) : "null"; }

// The note's kind as a fixed word for programs, the same in every language, unlike the note's text
// beside it. The switch has no default, so a compiler can warn when a new kind is added; kFar
// leaves it for the return below, which gives every path a value.
const char* NoteKey(DimensionNoteKind kind) {
  switch (kind) {
    case DimensionNoteKind::kTooFewOrders:
      return "too-few";
    case DimensionNoteKind::kOverlap:
      return "overlap";
    case DimensionNoteKind::kTouch:
      return "touch";
    case DimensionNoteKind::kFar:
      break;
  }
  return "far";
}


// Serves both the whole counts and the fractional sizes by turning each into a double. The list
// starts as "[", so a length above 1 means a value is already in it and a comma is due: 9 and 3
// give "[9, 3]", no values give "[]".
template <typename Number>
std::string JsonList(const std::vector<Number>& values) {
  std::string list = "[";
  for (const Number& value : values) {
    if (list.size() > 1) list += ", ";
    list += Data(static_cast<double>(value));
  }
  return list + "]";
}

// Also the body of the picture's JSON, so a changed key here changes both outputs.
std::string JsonBoxes(const BoxCounts& counts) {
  return "{\"sizes\": " + JsonList(counts.sizes) + ", \"counts\": " + JsonList(counts.counts) +
         ", \"dimension\": " + Data(counts.dimension) + ", \"r2\": " + Data(counts.r2) + "}";
}

// Has no r2 key, as the ruler's result is written with its slope alone.
std::string JsonRuler(const RulerCounts& ruler) {
  return "{\"lengths\": " + JsonList(ruler.lengths) + ", \"steps\": " + JsonList(ruler.steps) +
         ", \"dimension\": " + Data(ruler.dimension) + "}";
}

// The language reaches only the notes' text; numbers and keys stay the same. The first element is
// found by comparing addresses, which works because the loops go by reference: with copies no
// address would match front() and even the first element would get a comma. An empty list never
// enters its loop, so front() is not called on it.
std::string JsonTable(const std::vector<FigureDimension>& figures, Language language) {
  std::ostringstream out;
  out << "{\"figures\": [";
  for (const FigureDimension& figure : figures) {
    out << (&figure == &figures.front() ? "\n" : ",\n") << "  {\"figure\": " << figure.figure
        << ", \"base_segments\": " << figure.baseSegments << ", \"span\": " << Data(figure.span)
        << ", \"similarity\": {\"formula\": " << JsonQuoted(figure.formula)
        << ", \"dimension\": " << Data(figure.similarity) << "}, \"size_ratio\": " << Data(figure.sizeRatio)
        << ",\n   \"orders\": [";
    // An order that could not be measured is still written, with empty lists and null slopes.
    for (const OrderDimension& order : figure.orders) {
      out << (&order == &figure.orders.front() ? "\n" : ",\n") << "    {\"order\": " << order.order
          << ", \"segments\": " << order.segments << ", \"segment_length\": " << Data(order.segmentLength)
          << ", \"distinct_segments\": " << order.distinctSegments << ",\n     \"boxes\": " << JsonBoxes(order.boxes)
          << ",\n     \"pixels\": " << JsonBoxes(order.pixels) << ",\n     \"ruler\": " << JsonRuler(order.ruler)
          << ",\n     \"notes\": [";
      for (const DimensionNote& note : order.notes) {
        out << (&note == &order.notes.front() ? "" : ", ") << "{\"kind\": \"" << NoteKey(note.kind)
            << "\", \"text\": " << JsonQuoted(NoteText(figure, note, language)) << "}";
      }
      out << "]}";
    }
    out << "]}";
  }
  out << "\n]}\n";
  return out.str();
}

// One row per size, with the method's slope and r2 repeated on each so that a row stands on its
// own. `counts` must be at least as long as `sizes`, as it is read by the same index. `start` is
// either empty or ends in its own comma. Without sizes nothing is written, not even the slope.
void CsvRows(std::ostream& out, const std::string& start, const char* method, const std::vector<double>& sizes,
             const std::vector<double>& counts, const std::optional<double>& dimension,
             const std::optional<double>& r2) {
  // A missing value leaves the cell empty here, where Data would write null.
  const auto cell = [](const std::optional<double>& value) { return value ? Data(*value) : std::string(); };
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    out << start << method << "," << Data(sizes[i]) << "," << Data(counts[i]) << "," << cell(dimension) << ","
        << cell(r2) << "\n";
  }
}

// The ruler's steps are already doubles, so the whole counts are converted to let one CsvRows
// serve all methods.
std::vector<double> AsDoubles(const std::vector<std::int64_t>& counts) { return {counts.begin(), counts.end()}; }

// The order of the columns must match the rows: figure and order come from `start` in CsvTable,
// the rest from CsvRows.
constexpr const char* kCsvHeader = "figure,order,method,size,count,dimension,r2\n";

std::string CsvTable(const std::vector<FigureDimension>& figures) {
  std::ostringstream out;
  out << kCsvHeader;
  for (const FigureDimension& figure : figures) {
    for (const OrderDimension& order : figure.orders) {
      // Figure 3 at order 2 gives "3,2,", put before each of its rows.
      const std::string start = std::to_string(figure.figure) + "," + std::to_string(order.order) + ",";
      CsvRows(out, start, "boxes", order.boxes.sizes, AsDoubles(order.boxes.counts), order.boxes.dimension,
              order.boxes.r2);
      CsvRows(out, start, "pixels", order.pixels.sizes, AsDoubles(order.pixels.counts), order.pixels.dimension,
              order.pixels.r2);
      // With no r2 to give, the ruler's rows end in a comma and an empty last cell, which keeps
      // the seven columns.
      CsvRows(out, start, "ruler", order.ruler.lengths, order.ruler.steps, order.ruler.dimension, std::nullopt);
    }
  }
  return out.str();
}

// Characters, not bytes, for lining up Spanish headings.
std::size_t Width(const std::string& text) {
  // Counts the bytes that are not UTF-8 continuation bytes (binary 10xxxxxx). "tamaño" is seven
  // bytes, as ñ takes two, but has width 6.
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The comparison comes before the subtraction because the widths are unsigned: a text wider than
// `width` would wrap round to a huge number of spaces. Such a text is returned as it is.
std::string Padded(const std::string& text, std::size_t width) {
  return text + std::string(width > Width(text) ? width - Width(text) : 0, ' ');
}

// Two rows lined up: the sizes and what was counted at each.
void TextRows(std::ostream& out, Language language, const std::string& sizeHeading, const std::vector<double>& sizes,
              const std::string& countHeading, const std::vector<std::string>& counts) {
  // Without sizes there would be two headings with nothing after them, so neither row is written.
  // Otherwise `counts` needs an entry for each size.
  if (sizes.empty()) return;
  std::vector<std::string> shownSizes;
  for (const double size : sizes) shownSizes.push_back(Shown("%.4g", size, language));
  const std::size_t headingWidth = std::max(Width(sizeHeading), Width(countHeading));
  std::string top = "      " + Padded(sizeHeading, headingWidth);
  std::string bottom = "      " + Padded(countHeading, headingWidth);
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    // Each column is as wide as the longer of its two entries plus two spaces, and both are set to
    // the right. Size "27" over count "1024" gives width 6: four spaces before the 27, two before
    // the 1024. The two extra also keep the subtractions below from going under zero.
    const std::size_t width = std::max(shownSizes[i].size(), counts[i].size()) + 2;
    top += std::string(width - shownSizes[i].size(), ' ') + shownSizes[i];
    bottom += std::string(width - counts[i].size(), ' ') + counts[i];
  }
  out << top << "\n" << bottom << "\n";
}

// Writes the slope line, then the rows. The rows don't depend on the slope: sizes too few for a
// fit are still listed under the words for no result.
void TextBoxes(std::ostream& out, Language language, const std::string& heading, const BoxCounts& counts) {
  out << "    "
      << Labelled(language, heading,
                  counts.dimension ? FilledIn(TextOf(language, "lesson.measure.slope"),
                                              {{"value", Shown("%.4f", *counts.dimension, language)},
                                               {"r2", Shown("%.4f", counts.r2.value_or(0), language)}})
                                   : Words(language, "lesson.measure.none"))
      << "\n";
  std::vector<std::string> shown;
  for (const std::int64_t count : counts.counts) shown.push_back(std::to_string(count));
  TextRows(out, language, Words(language, "lesson.measure.size"), counts.sizes, Words(language, "lesson.measure.count"),
           shown);
}

// Figures are separated by a blank line, with none before the first. A figure without a similarity
// dimension shows "-" in its place.
std::string TextTable(const std::vector<FigureDimension>& figures, Language language) {
  std::ostringstream out;
  for (const FigureDimension& figure : figures) {
    if (&figure != &figures.front()) out << "\n";
    out << FilledIn(TextOf(language, "lesson.measure.figure"),
                    {{"figure", std::to_string(figure.figure)},
                     {"formula", figure.formula},
                     {"value", figure.similarity ? Shown("%.4f", *figure.similarity, language) : "-"}})
        << "\n";
    for (const OrderDimension& order : figure.orders) {
      out << "  "
          << FilledIn(TextOf(language, "lesson.measure.order"),
                      {{"order", std::to_string(order.order)},
                       {"segments", std::to_string(order.segments)},
                       {"length", Shown("%.4g", order.segmentLength, language)}})
          << "\n";
      TextBoxes(out, language, Words(language, "lesson.measure.boxes"), order.boxes);
      TextBoxes(out, language, Words(language, "lesson.measure.pixels"), order.pixels);
      const RulerCounts& ruler = order.ruler;
      out << "    "
          << Labelled(language, Words(language, "lesson.measure.ruler"),
                      ruler.dimension ? FilledIn(TextOf(language, "lesson.measure.ruler-slope"),
                                                 {{"value", Shown("%.4f", *ruler.dimension, language)}})
                                      : Words(language, "lesson.measure.none"))
          << "\n";
      std::vector<std::string> steps;
      // From 100 up a step count is shown whole, since four significant digits would turn 12345.6
      // into 1.235e+04 instead of 12346. Below that the fraction is worth seeing: 12.3456 becomes
      // 12.35.
      for (const double step : ruler.steps) steps.push_back(Shown(step >= 100 ? "%.0f" : "%.4g", step, language));
      TextRows(out, language, Words(language, "lesson.measure.length"), ruler.lengths,
               Words(language, "lesson.measure.steps"), steps);
      for (const DimensionNote& note : order.notes) {
        out << "    " << Labelled(language, Words(language, "lesson.note"), NoteText(figure, note, language)) << "\n";
      }
    }
  }
  return out.str();
}

// Two decimals, the same as the measured value in NoteText, so that the two can be compared within
// a sentence.
std::string SimilarityValue(const std::optional<double>& similarity, Language language) {
  return similarity ? Shown("%.2f", *similarity, language) : "-";
}

}  // namespace

// kTooFewOrders returns early because its text takes no numbers: DimensionNotesOf sets `measured`
// to 0 for that kind, which is no measurement. The other kinds differ only in their key and are
// filled in together at the end.
std::string NoteText(const std::string& formula, const std::optional<double>& similarity, const DimensionNote& note,
                     Language language) {
  const char* key = "lesson.measure.far";
  switch (note.kind) {
    case DimensionNoteKind::kTooFewOrders:
      return Words(language, "lesson.measure.too-few");
    case DimensionNoteKind::kOverlap:
      key = "lesson.measure.overlap";
      break;
    case DimensionNoteKind::kTouch:
      key = "lesson.measure.touch";
      break;
    case DimensionNoteKind::kFar:
      break;
  }
  return FilledIn(TextOf(language, key), {{"measured", Shown("%.2f", note.measured, language)},
                                          {"formula", formula},
                                          {"value", SimilarityValue(similarity, language)}});
}

// Follows the same cases as NoteText with keys of its own, but leaves out the measured value; the
// too-few text is shared. A new kind of note needs a case in both and in NoteKey.
std::string NoteAfterValue(const std::string& formula, const std::optional<double>& similarity,
                           const DimensionNote& note, Language language) {
  const char* key = "lesson.measured-far";
  switch (note.kind) {
    case DimensionNoteKind::kTooFewOrders:
      return Words(language, "lesson.measure.too-few");
    case DimensionNoteKind::kOverlap:
      key = "lesson.measured-overlap";
      break;
    case DimensionNoteKind::kTouch:
      key = "lesson.measured-touch";
      break;
    case DimensionNoteKind::kFar:
      break;
  }
  return FilledIn(TextOf(language, key), {{"formula", formula}, {"value", SimilarityValue(similarity, language)}});
}

std::string NoteText(const FigureDimension& figure, const DimensionNote& note, Language language) {
  return NoteText(figure.formula, figure.similarity, note, language);
}

// CSV ignores the language, as it holds no translated words. kText leaves the switch for the
// return at the end.
std::string DimensionTable(const std::vector<FigureDimension>& figures, TableFormat format,
                           std::optional<Language> language) {
  switch (format) {
    case TableFormat::kCsv:
      return CsvTable(figures);
    case TableFormat::kJson:
      return JsonTable(figures, language.value_or(Language::kEnglish));
    case TableFormat::kText:
      break;
  }
  return TextTable(figures, language.value_or(Language::kEnglish));
}

// One set of boxes, with no figure, order, ruler or notes. The name appears in the text and the
// JSON, where it is quoted, but not in the CSV.
std::string PictureDimensionTable(const BoxCounts& counts, const std::string& name, TableFormat format,
                                  std::optional<Language> language) {
  switch (format) {
    case TableFormat::kCsv: {
      std::ostringstream out;
      // Two columns fewer than kCsvHeader, which matches the empty `start` passed to CsvRows.
      out << "method,size,count,dimension,r2\n";
      CsvRows(out, "", "picture", counts.sizes, AsDoubles(counts.counts), counts.dimension, counts.r2);
      return out.str();
    }
    case TableFormat::kJson:
      return "{\"picture\": " + JsonQuoted(name) + ", \"boxes\": " + JsonBoxes(counts) + "}\n";
    case TableFormat::kText:
      break;
  }
  const Language words = language.value_or(Language::kEnglish);
  std::ostringstream out;
  TextBoxes(out, words, FilledIn(TextOf(words, "lesson.measure.picture"), {{"name", name}}), counts);
  return out.str();
}

}  // namespace fractales
