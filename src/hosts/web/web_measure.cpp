// The page's Measure (page/measure.js) asks the lesson for the boxes of the
// order on the screen or of a picture of one's own, and for the log-log
// chart as the class goes through the sizes:
//
//   fractales_lesson_measure(figure, order, language): the answer's JSON
//     (lesson/measurement/measure_answer.h), or null before the page has
//     its catalogue, or for no such figure or order;
//   fractales_picture_measure(rgba, width, height, language): the same for
//     a picture, its pixels as RGBA bytes row by row;
//   fractales_lesson_measure_chart(shown, language): the last answer's
//     chart with its first `shown` sizes, inline SVG (id dimension-chart).
//
// `language` is a place in the table of languages, as languages.js lists them.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <string>

#include "hosts/web/web_lesson.h"
#include "lesson/measurement/measure_answer.h"

namespace fractales {
namespace {

struct PageMeasure {
  MeasureAnswer answer;
  std::string json, chart;
};

PageMeasure& Measure() {
  static PageMeasure measure;
  return measure;
}

Language LanguageAt(int place) {
  const bool known = place >= 0 && static_cast<std::size_t>(place) < Languages().size();
  return known ? Languages()[static_cast<std::size_t>(place)] : Language::kSpanish;
}

const char* Answered(MeasureAnswer answer) {
  PageMeasure& measure = Measure();
  measure.answer = std::move(answer);
  measure.json = MeasureAnswerJson(measure.answer);
  return measure.json.c_str();
}

}  // namespace
}  // namespace fractales

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* fractales_lesson_measure(int figure, int order, int language) {
  using namespace fractales;
  const LoadedCatalogue* loaded = ServedCatalogue();
  if (loaded == nullptr || figure < 1 || figure > kFigureCount) return nullptr;
  const Figure& record = loaded->catalogue.figures[static_cast<std::size_t>(figure)];
  if (order < 1 || order > record.orderCount) return nullptr;
  return Answered(MeasureOrderBoxes(loaded->catalogue, figure, order, LanguageAt(language)));
}

EMSCRIPTEN_KEEPALIVE const char* fractales_picture_measure(const std::uint8_t* rgba, int width, int height,
                                                           int language) {
  using namespace fractales;
  if (rgba == nullptr || width <= 0 || height <= 0 ||
      static_cast<std::int64_t>(width) * height > kLargestMeasuredPicture) {
    return nullptr;
  }
  Picture picture;
  picture.width = width;
  picture.height = height;
  picture.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
    const std::uint8_t* p = rgba + 4 * i;
    picture.pixels[i] = static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
                        static_cast<std::uint32_t>(p[2]) << 8 | p[3];
  }
  return Answered(MeasurePictureBoxes(picture, LanguageAt(language)));
}

EMSCRIPTEN_KEEPALIVE const char* fractales_lesson_measure_chart(int shown, int language) {
  using namespace fractales;
  PageMeasure& measure = Measure();
  measure.chart = MeasureChartSvg(measure.answer, static_cast<std::size_t>(shown < 0 ? 0 : shown), LanguageAt(language));
  return measure.chart.c_str();
}

}  // extern "C"
