/*
 * Loads the lesson texts of each language into one LessonWords record and builds names, titles and
 * labels from them. WordsOf reads all languages on its first call and keeps the records for the
 * rest of the run; the naming functions take such a record, pick a ready text from it or fill the
 * blanks of a pattern. Labelled looks up the record itself, and Localised goes straight to the
 * language's texts for the decimal point.
 */
#include "lesson/numbers/lesson_words.h"

#include <algorithm>
#include <vector>

namespace fractales {
namespace {

// Each word's key in the language files (data/languages/).
struct WordKey {
  // A pointer to member, so that one loop in ReadWords can fill every single-text field by its
  // key.
  const char* LessonWords::*word;
  const char* key;
};
// A field added to LessonWords needs a row here: ReadWords starts from a zeroed record, so a field
// without one stays a null pointer. The two arrays are read apart, by ReadList.
constexpr WordKey kWordKeys[] = {
    {&LessonWords::otherPolygon, "lesson.other-polygon"},
    {&LessonWords::describedFigure, "lesson.described-figure"},
    {&LessonWords::tableFigure, "lesson.table-figure"},
    {&LessonWords::note, "lesson.note"},
    {&LessonWords::lengthDeparture, "lesson.length-departure"},
    {&LessonWords::lengthAfterNothing, "lesson.length-after-nothing"},
    {&LessonWords::lengthTurned, "lesson.length-turned"},
    {&LessonWords::unmeasured, "lesson.unmeasured"},
    {&LessonWords::perimeter, "lesson.perimeter"},
    {&LessonWords::area, "lesson.area"},
    {&LessonWords::larger, "lesson.larger"},
    {&LessonWords::smaller, "lesson.smaller"},
    {&LessonWords::drawnDeparture, "lesson.drawn-departure"},
    {&LessonWords::roundedLengths, "lesson.rounded-lengths"},
    {&LessonWords::farLength, "lesson.far-length"},
    {&LessonWords::sheetTitle, "lesson.sheet-title"},
    {&LessonWords::orderTitle, "lesson.order-title"},
    {&LessonWords::labelled, "lesson.labelled"},
    {&LessonWords::clauseSeparator, "lesson.clause-separator"},
    {&LessonWords::questionNumbered, "lesson.question-numbered"},
    {&LessonWords::studentName, "lesson.student-name"},
    {&LessonWords::dimension, "lesson.dimension"},
    {&LessonWords::units, "lesson.units"},
    {&LessonWords::onEachSide, "lesson.on-each-side"},
    {&LessonWords::answerKey, "lesson.answer-key"},
    {&LessonWords::exercise, "lesson.exercise"},
    {&LessonWords::laws, "lesson.laws"},
    {&LessonWords::perimeterFactor, "lesson.perimeter-factor"},
    {&LessonWords::areaLimit, "lesson.area-limit"},
    {&LessonWords::areaConstant, "lesson.area-constant"},
    {&LessonWords::baseModel, "lesson.base-model"},
    {&LessonWords::chartTitle, "lesson.chart-title"},
    {&LessonWords::chartPerimeter, "lesson.chart-perimeter"},
    {&LessonWords::chartArea, "lesson.chart-area"},
    {&LessonWords::chartExact, "lesson.chart-exact"},
    {&LessonWords::chartDrawn, "lesson.chart-drawn"},
    {&LessonWords::questionsHeading, "lesson.questions-heading"}};

// The words of a list, keyed PREFIX.N for N from `first` on.
template <std::size_t kCount>
void ReadList(Language language, const std::string& prefix, int first, std::array<const char*, kCount>& list) {
  // The list's own size sets how many keys are read: eight polygons from 3 on take
  // lesson.polygon.3 to lesson.polygon.10.
  for (std::size_t i = 0; i < kCount; ++i) {
    list[i] = TextOf(language, prefix + "." + std::to_string(first + static_cast<int>(i))).data();
  }
}

// The record holds bare pointers into the texts TextOf gives, not copies, so those texts must end
// in a null and stay in place as long as the record is used.
LessonWords ReadWords(Language language) {
  LessonWords words{};
  for (const auto& [word, key] : kWordKeys) words.*word = TextOf(language, key).data();
  ReadList(language, "lesson.figure-name", 0, words.figureNames);
  // Figures are numbered from 1, so slot 0 is only there to let a figure's number be its index.
  words.figureNames[0] = "";
  ReadList(language, "lesson.polygon", 3, words.polygons);
  return words;
}

}  // namespace

std::string Filled(const char* pattern, std::initializer_list<Blank> blanks) { return FilledIn(pattern, blanks); }

std::string Labelled(Language language, const std::string& label, const std::string& text) {
  return Filled(WordsOf(language).labelled, {{"label", label}, {"text", text}});
}

const LessonWords& WordsOf(Language language) {
  // A static local, built once even when several threads make the first call; the references
  // handed out stay good because the vector never changes afterwards.
  static const std::vector<LessonWords> all = [] {
    std::vector<LessonWords> read;
    for (const Language each : Languages()) read.push_back(ReadWords(each));
    return read;
  }();
  // The records stand in the order of Languages(), which language.index must follow; an index past
  // the end gets the first language.
  return all[language.index < all.size() ? language.index : 0];
}

std::string OrderTitle(const LessonWords& words, int order) {
  return Filled(words.orderTitle, {{"order", std::to_string(order)}});
}

std::string PolygonName(const LessonWords& words, int sides) {
  // Slot 0 is the triangle, so 5 sides read slot 2; 12 sides, or fewer than 3, go to the general
  // pattern.
  if (sides >= 3 && sides <= 10) return words.polygons[static_cast<std::size_t>(sides - 3)];
  return Filled(words.otherPolygon, {{"sides", std::to_string(sides)}});
}

std::string FigureName(const LessonWords& words, int figure, bool builtIn, int sides, int baseSegments) {
  // The number alone is not enough: figure 3 with builtIn false is described by its polygon and
  // segments.
  if (builtIn && figure >= 1 && figure <= 6) return words.figureNames[static_cast<std::size_t>(figure)];
  return Filled(words.describedFigure, {{"polygon", PolygonName(words, sides)}, {"segments", std::to_string(baseSegments)}});
}

std::string Localised(std::string number, Language language) {
  const std::string_view point = TextOf(language, "number.decimal-point");
  if (point.empty() || point == ".") return number;
  std::string localised;
  // Appended as a string because a language's decimal sign may take more than one byte.
  for (const char c : number) c == '.' ? localised.append(point) : localised.append(1, c);
  return localised;
}

}  // namespace fractales
