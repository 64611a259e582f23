#pragma once
// The lesson's numbers and the catalogue's check for the page's panel,
// worked out by the lesson layer from the catalogue the page runs with and
// asked for from JavaScript (page/numbers.js):
//
//   fractales_lesson_numbers(): {"columns": [...], "table": {"figures": ...}}
//     as `render --table --format json` has the table, or null before the
//     page has its catalogue and when it does not load;
//   fractales_lesson_check(): the warnings of `catalogue --check`, a JSON
//     array of strings, or null likewise;
//   fractales_lesson_chart(figure, english): the growth chart, inline SVG.

#include "lesson/tracing/loaded_catalogue.h"
#include "program/catalogue/catalogue_file.h"

namespace fractales {

// The catalogue is the page's (null: the built-in one); it must live as long
// as the page. The panel is told that the numbers can be asked for.
void ServeLessonOf(const CatalogueFile* file);

// The page's catalogue once it is served and loads; null before, or when it does not load.
const LoadedCatalogue* ServedCatalogue();

}  // namespace fractales
