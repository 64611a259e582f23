#include "hosts/web/web_lesson.h"

#include <emscripten/emscripten.h>

#include <optional>
#include <string>
#include <vector>

#include "lesson/catalogue_check.h"
#include "lesson/figure_numbers.h"
#include "lesson/loaded_catalogue.h"
#include "lesson/numbers_table.h"

EM_JS(void, TellPanelLessonIsReady, (), {
  if (window.fractalesNumbers) window.fractalesNumbers.lessonReady();
});

namespace fractales {
namespace {

struct PageLesson {
  const CatalogueFile* file = nullptr;
  bool served = false;
  std::optional<Checked<LoadedCatalogue>> loaded;  // loaded when first asked
  std::string numbers, check;                      // worked out when first asked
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

std::string NumbersJson(const LoadedCatalogue& loaded) {
  std::vector<FigureNumbers> figures;
  for (int figure = 1; figure <= kFigureCount; ++figure) figures.push_back(NumbersOfFigure(loaded.catalogue, figure));
  return "{\"columns\": " + NumberColumnsJson() + ", \"table\": " + NumbersTable(figures, TableFormat::kJson) + "}";
}

}  // namespace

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

EMSCRIPTEN_KEEPALIVE const char* fractales_lesson_check() {
  using namespace fractales;
  const LoadedCatalogue* loaded = Loaded();
  if (loaded == nullptr) return nullptr;
  std::string& check = Lesson().check;
  if (check.empty()) check = WarningsJson(CatalogueWarnings(*loaded));
  return check.c_str();
}

}  // extern "C"
