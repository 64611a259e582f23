#pragma once
// The lesson's words in each language: the figures' names, the polygons, the
// notes on the numbers, and what the worksheet, the animation's captions and
// the page's panel print around them. They are the lesson.* texts of the
// language files (data/languages/); Spanish is the default.

#include <array>
#include <initializer_list>
#include <string>

#include "program/language.h"

namespace fractales {

struct LessonWords {
  // The built-in figures' names (index 1-6), after the curve's standard name
  // where one fits.
  std::array<const char*, 7> figureNames;
  // Polygons of 3 to 10 sides with their article ("un triángulo"), and the
  // name of any other, "%d" for its sides.
  std::array<const char*, 8> polygons;
  const char* otherPolygon;     // {sides}
  const char* describedFigure;  // {polygon}, {segments} of the base model

  // The notes of the table of `render --table`, with the {name}s each fills in.
  const char* tableFigure;      // {figure}, {sides}, {segments} of the base model, {span}
  const char* note;
  const char* lengthDeparture;  // {order}, {length}, {previous}, {span}, {expected}, {share}, {comparison}
  const char* lengthAfterNothing;  // the same, for a previous length of 0: no share
  const char* lengthTurned;     // the same, for a length of the other sign
  const char* unmeasured;       // {order}: the first, {segments}

  // Notes where the drawn numbers depart from the exact ones.
  const char* perimeter;
  const char* area;
  const char* larger;
  const char* smaller;
  const char* drawnDeparture;   // {order}, {quantity}, {drawn}, {share}, {comparison}, {exact}, {reason}
  const char* roundedLengths;   // {length}: the catalogue's, {exact}
  const char* farLength;        // {length}: the catalogue's

  // The worksheet.
  const char* sheetTitle;       // {figure}, {name}
  const char* orderTitle;       // {order}
  const char* labelled;         // {label}, {text}: a law or a note after its label
  const char* clauseSeparator;  // between two clauses of one statement ("; ")
  const char* questionNumbered;  // {number}, {question}
  const char* studentName;
  const char* dimension;
  const char* units;
  const char* onEachSide;       // {polygon}, {segments} of the base model
  const char* answerKey;
  const char* exercise;
  const char* laws;
  const char* perimeterFactor;  // {factor}
  const char* areaLimit;        // {ratio}: the limit in areas of order 1, {limit}
  const char* areaConstant;
  const char* baseModel;
  const char* chartTitle;
  const char* chartPerimeter;
  const char* chartArea;
  const char* chartExact;
  const char* chartDrawn;
  const char* questionsHeading;
};

const LessonWords& WordsOf(Language language);

// `pattern` with each {name} replaced by its value.
std::string Filled(const char* pattern, std::initializer_list<Blank> blanks);
// A label and its text as the language punctuates them ("Nota: ...", "Note : ...").
std::string Labelled(Language language, const std::string& label, const std::string& text);

// "Orden 4", "Order 4", "4. ordena": an order's picture's caption.
std::string OrderTitle(const LessonWords& words, int order);

// "un pentágono", "a pentagon", "un polígono de 12 lados".
std::string PolygonName(const LessonWords& words, int sides);

// The figure's name when it is a built-in one (its record unchanged), else
// a plain description of it.
std::string FigureName(const LessonWords& words, int figure, bool builtIn, int sides, int baseSegments);

// A number with the language's decimal point (Spanish writes a comma).
std::string Localised(std::string number, Language language);

}  // namespace fractales
