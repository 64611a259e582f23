#include "hosts/web/web_lesson.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "lesson/catalogues/catalogue_check.h"
#include "lesson/numbers/figure_numbers.h"
#include "lesson/numbers/growth_chart.h"
#include "lesson/numbers/lesson_document.h"
#include "lesson/tracing/loaded_catalogue.h"
#include "lesson/tracing/traced_figure.h"
#include "lesson/numbers/numbers_table.h"

EM_JS(void, TellPanelLessonIsReady, (), {
  if (Module.numbers) Module.numbers.lessonReady();
});

namespace fractales {
namespace {

struct PageLesson {
  const CatalogueFile* file = nullptr;
  bool served = false;
  std::optional<Checked<LoadedCatalogue>> loaded;  // loaded when first asked
  std::vector<FigureNumbers> figures;              // worked out when first asked
  std::string numbers, check, chart, document, walks;
  int checkLanguage = -1;  // the language `check` is in
};

PageLesson& Lesson() {
  static PageLesson lesson;
  return lesson;
}

const LoadedCatalogue* Loaded() {
  PageLesson& lesson = Lesson();
  if (!lesson.served) return nullptr;
  if (!lesson.loaded) lesson.loaded = LoadCatalogueOf(lesson.file);
  return lesson.loaded->ok() ? &lesson.loaded->value() : nullptr;
}

const std::vector<FigureNumbers>& Figures(const LoadedCatalogue& loaded) {
  std::vector<FigureNumbers>& figures = Lesson().figures;
  if (figures.empty()) {
    for (int figure = 1; figure <= kFigureCount; ++figure) figures.push_back(NumbersOfFigure(loaded.catalogue, figure));
  }
  return figures;
}

std::string NumbersJson(const LoadedCatalogue& loaded) {
  return "{\"columns\": " + NumberColumnsJson() + ", \"table\": " + NumbersTable(Figures(loaded), TableFormat::kJson) +
         "}";
}

constexpr int kChartWidth = 320, kChartHeight = 130;

// Each order's walk as the points of an SVG polyline, in hundredths of a
// pixel, with the bounds of all of them, so that the orders are drawn at one
// scale: {"bounds": [left, top, right, bottom], "orders": [{"order", "points"}]}.
std::string WalksJson(const FigureDrawing& drawing) {
  double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
  std::string orders;
  char number[48];
  for (const OrderWalk& walk : drawing.walks) {
    orders += std::string(orders.empty() ? "" : ", ") + "{\"order\": " + std::to_string(walk.order) + ", \"points\": \"";
    for (const PointF& point : walk.points) {
      left = std::min(left, static_cast<double>(point.x)), right = std::max(right, static_cast<double>(point.x));
      top = std::min(top, static_cast<double>(point.y)), bottom = std::max(bottom, static_cast<double>(point.y));
      std::snprintf(number, sizeof number, "%s%.2f,%.2f", &point == &walk.points.front() ? "" : " ", point.x, point.y);
      orders += number;
    }
    orders += "\"}";
  }
  if (!(left <= right)) left = top = right = bottom = 0;
  std::snprintf(number, sizeof number, "%.2f, %.2f, %.2f, %.2f", left, top, right, bottom);
  return std::string("{\"bounds\": [") + number + "], \"orders\": [" + orders + "]}";
}

Language LanguageAt(int place) {
  const bool known = place >= 0 && static_cast<std::size_t>(place) < Languages().size();
  return known ? Languages()[static_cast<std::size_t>(place)] : Language::kSpanish;
}

}  // namespace

const LoadedCatalogue* ServedCatalogue() { return Loaded(); }

void ServeLessonOf(const CatalogueFile* file) {
  Lesson().file = file;
  Lesson().served = true;
  TellPanelLessonIsReady();
}

}  // namespace fractales

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* fractales_lesson_numbers() {
  using namespace fractales;
  const LoadedCatalogue* loaded = Loaded();
  if (loaded == nullptr) return nullptr;
  std::string& numbers = Lesson().numbers;
  if (numbers.empty()) numbers = NumbersJson(*loaded);
  return numbers.c_str();
}

// What `catalogue --check` warns of the page's catalogue, in the language at
// `language` (as fractales_lesson_document's), as a JSON array of lines;
// null as above.
EMSCRIPTEN_KEEPALIVE const char* fractales_lesson_check(int language) {
  using namespace fractales;
  const LoadedCatalogue* loaded = Loaded();
  if (loaded == nullptr) return nullptr;
  std::string& check = Lesson().check;
  if (check.empty() || Lesson().checkLanguage != language) {
    check = WarningsJson(CatalogueWarnings(*loaded, LanguageAt(language)));
    Lesson().checkLanguage = language;
  }
  return check.c_str();
}

// The growth chart of `figure` (1-6) in the language of that place in the
// table (Spanish 0, English 1, then the others, as the page's languages.js
// lists them), an SVG element with the id numbers-chart; null as above, or
// for no such figure.
EMSCRIPTEN_KEEPALIVE const char* fractales_lesson_chart(int figure, int language) {
  using namespace fractales;
  const LoadedCatalogue* loaded = Loaded();
  if (loaded == nullptr || figure < 1 || figure > kFigureCount) return nullptr;
  const FigureNumbers& numbers = Figures(*loaded)[static_cast<std::size_t>(figure - 1)];
  const int last = numbers.orders.empty() ? 0 : numbers.orders.back().order;
  Lesson().chart = GrowthChartSvg(GrowthChartOf(numbers, LanguageAt(language), 1, last), kChartWidth, kChartHeight,
                                  "numbers-chart");
  return Lesson().chart.c_str();
}

// The lesson document of `figure` (1-6) in the language at `language` (as
// above), the answer key (`blank` 0) or the students' blank sheet (1), as
// JSON (lesson_document.h): what the numbers panel and the print view lay
// out; null as above, or for no such figure.
EMSCRIPTEN_KEEPALIVE const char* fractales_lesson_document(int figure, int language, int blank) {
  using namespace fractales;
  const LoadedCatalogue* loaded = Loaded();
  if (loaded == nullptr || figure < 1 || figure > kFigureCount) return nullptr;
  const FigureNumbers& numbers = Figures(*loaded)[static_cast<std::size_t>(figure - 1)];
  DocumentRequest request;
  request.figure = figure;
  request.language = LanguageAt(language);
  request.choice = blank ? DocumentChoice::kBlank : DocumentChoice::kAnswerKey;
  Lesson().document = LessonDocumentJson(
      LessonDocumentOf(numbers, &loaded->catalogue.figures[static_cast<std::size_t>(figure)], request));
  return Lesson().document.c_str();
}

// The walks of `figure`'s orders from 1 to its last measured one, as above,
// for the print view's drawings; null as above, or for no such figure.
EMSCRIPTEN_KEEPALIVE const char* fractales_lesson_walks(int figure) {
  using namespace fractales;
  const LoadedCatalogue* loaded = Loaded();
  if (loaded == nullptr || figure < 1 || figure > kFigureCount) return nullptr;
  const FigureNumbers& numbers = Figures(*loaded)[static_cast<std::size_t>(figure - 1)];
  if (numbers.orders.empty()) return nullptr;
  Lesson().walks = WalksJson(DrawFigureForExport(loaded->catalogue, figure, 1, numbers.orders.back().order));
  return Lesson().walks.c_str();
}

}  // extern "C"
