/*
 * Builds one answer from either an order's ideal walk or a picture, then writes it out as JSON or
 * as a chart. Both builders take the counts first and then find the occupied boxes of each size at
 * the placing recorded for it, so sizes, counts and boxes share one index, which the JSON relies
 * on. A picture that can't be measured carries a refusal in words and no boxes.
 */
#include "lesson/measurement/measure_answer.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "base/text.h"
#include "lesson/measurement/dimension_chart.h"
#include "lesson/measurement/dimension_table.h"
#include "lesson/numbers/lesson_words.h"

namespace fractales {
namespace {

// Numbers for the script to compute with: a decimal point whatever the answer's language, seven
// significant digits (1/3 gives 0.3333333). JSON has no NaN or infinity, so those become null.
std::string Data(double value) {
  if (!std::isfinite(value)) return "null";
  char text[32];
  std::snprintf(text, sizeof text, "%.7g", value);
  return text;
}
std::string Data(const std::optional<double>& value) { return value ? Data(*value) : "null"; }

// For people: the language's decimal point, `digits` decimals.
std::string Shown(const std::optional<double>& value, int digits, Language language) {
  // A missing value shows as empty text, where Data gives null.
  if (!value || !std::isfinite(*value)) return "";
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", digits, *value);
  return Localised(text, language);
}

constexpr int kChartWidth = 320, kChartHeight = 250;

}  // namespace

MeasureAnswer MeasureOrderBoxes(const FigureCatalogue& catalogue, int figure, int order, Language language) {
  MeasureAnswer answer;
  answer.language = language;
  const FigureDimension measured = MeasureFigureDimension(catalogue, figure, order, order);
  answer.similarity = measured.similarity;
  answer.formula = measured.formula;
  // An order left out of the measurement still answers with the similarity and formula, but
  // without boxes and without a refusal.
  if (measured.orders.empty()) return answer;
  const OrderDimension& boxes = measured.orders.front();
  answer.counts = boxes.boxes;
  const std::vector<WalkPoint> walk = IdealWalkOf(catalogue, figure, order);
  for (std::size_t i = 0; i < answer.counts.sizes.size(); ++i) {
    // Uses the placing recorded with the count, since another placing of the same size can occupy
    // a different number of boxes.
    answer.boxes.push_back(WalkBoxesAt(walk, answer.counts.sizes[i], answer.counts.placings[i]));
  }
  for (const DimensionNote& note : boxes.notes) answer.notes.push_back(NoteText(measured, note, language));
  return answer;
}

MeasureAnswer MeasurePictureBoxes(const Picture& picture, Language language) {
  MeasureAnswer answer;
  answer.language = language;
  answer.picture = true;
  answer.pictureWidth = picture.width;
  answer.pictureHeight = picture.height;
  // Checked before the background is looked for; the size is already in the answer, so a refused
  // picture still reports it.
  if (picture.width < kSmallestPictureSide || picture.height < kSmallestPictureSide) {
    answer.refusal = FilledIn(TextOf(language, "page.measure.too-small"),
                              {{"width", std::to_string(picture.width)}, {"height", std::to_string(picture.height)},
                               {"least", std::to_string(kSmallestPictureSide)}});
    return answer;
  }
  const PixelMask mask = ForegroundOf(picture, BackgroundColour(picture));
  answer.counts = MeasurePicture(mask);
  if (answer.counts.sizes.empty()) {
    answer.refusal = std::string(TextOf(language, "page.measure.plain"));
    return answer;
  }
  for (std::size_t i = 0; i < answer.counts.sizes.size(); ++i) {
    answer.boxes.push_back(PixelBoxesAt(mask, answer.counts.sizes[i], answer.counts.placings[i]));
  }
  return answer;
}

std::string MeasureAnswerJson(const MeasureAnswer& answer) {
  std::ostringstream out;
  out << "{\"picture\": " << (answer.picture ? "true" : "false");
  if (answer.picture) out << ", \"width\": " << answer.pictureWidth << ", \"height\": " << answer.pictureHeight;
  out << ", \"refusal\": " << (answer.refusal ? JsonQuoted(*answer.refusal) : "null")
      << ", \"formula\": " << JsonQuoted(answer.formula) << ", \"similarity\": " << Data(answer.similarity)
      << ", \"dimension\": " << Data(answer.counts.dimension) << ", \"r2\": " << Data(answer.counts.r2)
      << ", \"shown\": {\"similarity\": " << JsonQuoted(Shown(answer.similarity, 2, answer.language))
      << ", \"dimension\": " << JsonQuoted(Shown(answer.counts.dimension, 2, answer.language))
      << ", \"r2\": " << JsonQuoted(Shown(answer.counts.r2, 3, answer.language)) << "}, \"notes\": [";
  // The first note is known by its address, so the loop must bind a reference: a copy would put a
  // comma before the first one.
  for (const std::string& note : answer.notes) out << (&note == &answer.notes.front() ? "" : ", ") << JsonQuoted(note);
  out << "], \"sizes\": [";
  for (std::size_t i = 0; i < answer.boxes.size(); ++i) {
    const OccupiedBoxes& boxes = answer.boxes[i];
    out << (i ? ",\n" : "\n") << "{\"size\": " << Data(boxes.size)
        << ", \"shown\": " << JsonQuoted(Shown(boxes.size, boxes.size < 10 ? 2 : 1, answer.language))
        << ", \"count\": " << answer.counts.counts[i]
        << ", \"origin\": [" << Data(boxes.origin.x) << ", " << Data(boxes.origin.y) << "], \"cells\": [";
    for (std::size_t c = 0; c < boxes.cells.size(); ++c) {
      // Pairs are flattened to keep the text short: cells (0, 1) and (2, 3) become 0,1,2,3, to be
      // read two at a time.
      out << (c ? "," : "") << boxes.cells[c].first << "," << boxes.cells[c].second;
    }
    out << "]}";
  }
  out << "]}";
  return out.str();
}

std::string MeasureChartSvg(const MeasureAnswer& answer, std::size_t shown, Language language) {
  // The chart's words follow the language passed in, not the one stored in the answer.
  return DimensionChartSvg(DimensionChartOf(answer.counts, answer.similarity, answer.formula, language, shown),
                           kChartWidth, kChartHeight, "dimension-chart");
}

}  // namespace fractales
