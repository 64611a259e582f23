/*
 * Holds the lesson's wording in Spanish and English and builds phrases from it. A caller picks a
 * table with WordsOf, then fills its numbered patterns through Filled, directly or by way of
 * PolygonName and FigureName. The tables are constants, handed out by reference. Numbers are
 * passed in as text, so Localised has to be applied to them before they go into a pattern.
 */
#include "lesson/lesson_words.h"

#include <algorithm>

namespace fractales {
namespace {

// Entries are matched to the fields of LessonWords by position alone, so one added, dropped or
// swapped here shifts the meaning of those after it. The first figure name is empty because
// figures are numbered from 1, while the polygon names start at three sides. The explanation of
// pixels is two adjacent literals forming one entry; a comma between them would make two.
const LessonWords kSpanish{
    {"", "isla cuadrada de 12 segmentos", "copo de nieve de Koch", "isla cuadrática de Koch",
     "isla hexagonal de 7 segmentos", "isla de Minkowski", "anticopo de nieve de Koch"},
    {"un triángulo", "un cuadrado", "un pentágono", "un hexágono", "un heptágono", "un octógono", "un eneágono",
     "un decágono"},
    "un polígono de {1} lados",
    "{1} con un modelo base de {2} segmentos",
    "Figura {1}: {2} lados, modelo base de {3} segmentos que abarca {4}",
    "dimensión de semejanza {1} = {2}",
    "nombre: {1}",
    "leyes: el perímetro se multiplica por {1} en cada orden; {2}",
    "términos generales: N = {1}, P = {2}, A = {3}",
    "nota",
    "la longitud de un segmento del orden {1}, {2}, no es cerca de {3} / {4} = {5}, así que ese orden sale un {6}% {7} que los demás",
    "los órdenes {1} y siguientes tienen más de {2} segmentos y no se miden",
    "perímetro",
    "área",
    "mayor",
    "menor",
    "orden {1}, {2}: lo dibujado, {3}, es un {4}% {5} que lo exacto, {6}, porque {7}",
    "el catálogo redondea las longitudes ({1} donde la exacta es {2})",
    "la longitud del catálogo, {1}, se aleja de la anterior / el alcance",
    "Figura",
    "Orden",
    "Nombre:",
    "Dimensión de semejanza",
    "Longitudes en píxeles (px) de la pantalla a tamaño completo; áreas en píxeles cuadrados (px²). "
    "Exacto: la figura ideal, sin redondear.",
    "{1} con un modelo base de {2} segmentos en cada lado",
    "Soluciones",
    "Ejercicio",
    "Leyes",
    "El perímetro se multiplica por {1} en cada orden",
    "El área tiende a {1} = {2} veces la del orden 1",
    "El área es la misma en todos los órdenes",
    "El área no tiende a un límite",
    "Modelo base",
    "Crecimiento (escala logarítmica)",
    "perímetro",
    "área",
    "exacto",
    "dibujado",
    "Preguntas",
    {"1. ¿Qué le pasa al perímetro de un orden al siguiente? ¿Crece sin límite?",
     "2. ¿Crece el área sin límite, o se acerca a un valor? ¿Cuál?",
     "3. ¿Cuántos segmentos tendrá el orden 10? Usa la fórmula de N.",
     "4. ¿Cuál es la dimensión de semejanza de la curva, y por qué no es 1 ni 2?"}};

// Keeps the same order of entries as the Spanish table. A placeholder must stand for the same
// value in both languages, since callers pass one list of values whichever table they hold; the
// words around it are free to differ.
const LessonWords kEnglish{
    {"", "12-segment square island", "Koch snowflake", "quadratic Koch island", "7-segment hexagonal island",
     "Minkowski island", "Koch anti-snowflake"},
    {"a triangle", "a square", "a pentagon", "a hexagon", "a heptagon", "an octagon", "a nonagon", "a decagon"},
    "a polygon of {1} sides",
    "{1} with a base model of {2} segments",
    "Figure {1}: {2} sides, base model of {3} segments spanning {4}",
    "similarity dimension {1} = {2}",
    "name: {1}",
    "laws: the perimeter is multiplied by {1} at each order; {2}",
    "general terms: N = {1}, P = {2}, A = {3}",
    "note",
    "order {1}'s segment length {2} is not about {3} / {4} = {5}, so that order comes out {6}% {7} than the others",
    "orders {1} and above take more than {2} segments and are not measured",
    "perimeter",
    "area",
    "larger",
    "smaller",
    "order {1}'s drawn {2} {3} is {4}% {5} than the exact {6}, because {7}",
    "the catalogue rounds the side lengths ({1} where the exact one is {2})",
    "the catalogue's length {1} is far from the previous one / the span",
    "Figure",
    "Order",
    "Name:",
    "Similarity dimension",
    "Lengths in pixels (px) of the screen at full size; areas in square pixels (px²). "
    "Exact: the ideal figure, with nothing rounded.",
    "{1} with a base model of {2} segments on each side",
    "Answer key",
    "Exercise",
    "Laws",
    "The perimeter is multiplied by {1} at each order",
    "The area tends to {1} = {2} times order 1's",
    "The area is the same at every order",
    "The area does not tend to a limit",
    "Base model",
    "Growth (logarithmic scale)",
    "perimeter",
    "area",
    "exact",
    "drawn",
    "Questions",
    {"1. What happens to the perimeter from one order to the next? Does it grow without bound?",
     "2. Does the area grow without bound, or come close to a value? Which?",
     "3. How many segments will order 10 have? Use the formula for N.",
     "4. What is the curve's similarity dimension, and why is it neither 1 nor 2?"}};

}  // namespace

// Replaces {1} to {9} with the values in order: "name: {1}" with "Koch" gives "name: Koch". A
// placeholder may be repeated or come out of order. One with no value to match, such as {3} when
// two are given, is copied as it stands, as is any other brace.
std::string Filled(const char* pattern, std::initializer_list<std::string> values) {
  std::string text;
  for (const char* c = pattern; *c != '\0'; ++c) {
    // The tests run left to right and stop at the first that fails, so a brace at the end of the
    // pattern never leads to a read past its terminator. An index of values.size() means there is
    // nothing to replace.
    const std::size_t index = c[0] == '{' && c[1] >= '1' && c[1] <= '9' && c[2] == '}' ? c[1] - '1' : values.size();
    if (index < values.size()) {
      // The value goes straight to the result and isn't scanned again, so braces within it stay as
      // text.
      text += values.begin()[index];
      // Skips the digit and the closing brace; the loop's own step passes the opening one.
      c += 2;
    } else {
      text += *c;
    }
  }
  return text;
}

// Spanish is the fallback for any language other than English.
const LessonWords& WordsOf(Language language) { return language == Language::kEnglish ? kEnglish : kSpanish; }

std::string PolygonName(const LessonWords& words, int sides) {
  // Three sides is index 0 and ten is index 7, the last name in the table; 12 sides becomes "a
  // polygon of 12 sides".
  if (sides >= 3 && sides <= 10) return words.polygons[static_cast<std::size_t>(sides - 3)];
  return Filled(words.otherPolygon, {std::to_string(sides)});
}

// The six names apply only while the figure is the built-in one; a changed figure under the same
// number is described by its shape. With 3 sides and 4 segments that reads "a triangle with a base
// model of 4 segments".
std::string FigureName(const LessonWords& words, int figure, bool builtIn, int sides, int baseSegments) {
  if (builtIn && figure >= 1 && figure <= 6) return words.figureNames[static_cast<std::size_t>(figure)];
  return Filled(words.describedFigure, {PolygonName(words, sides), std::to_string(baseSegments)});
}

// Turns "1.26" into "1,26" for Spanish. Every dot is replaced, so pass a lone number and not a
// finished sentence, whose full stops would change too.
std::string Localised(std::string number, Language language) {
  if (language == Language::kSpanish) std::replace(number.begin(), number.end(), '.', ',');
  return number;
}

}  // namespace fractales
