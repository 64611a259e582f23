#pragma once
// The lesson on one figure as one value, built once for a catalogue's figure,
// the orders shown, a language and a choice (the answer key, or the blank
// sheet for the students): everything the lesson says, every word from the
// language's file and every number already written by its rules. The table,
// the worksheet, the page's numbers panel and its print view all lay out this
// value and add nothing of their own.

#include <optional>
#include <string>
#include <vector>

#include "lesson/measurement/dimension_chart.h"
#include "lesson/numbers/figure_numbers.h"
#include "lesson/numbers/growth_chart.h"
#include "lesson/numbers/phrase.h"
#include "program/catalogue/figure_catalogue.h"
#include "program/language.h"

namespace fractales {

// The answer key holds every number and answer; the blank sheet what the
// students work out, order 1's row filled in (and, with kLengths, every
// order's exact segment length).
enum class DocumentChoice { kAnswerKey, kBlank, kBlankWithLengths };

struct DocumentRequest {
  int figure = 0;
  int firstOrder = 1;
  int lastOrder = 0;  // 0: the figure's last measured order
  Language language = Language::kSpanish;
  DocumentChoice choice = DocumentChoice::kAnswerKey;
};

// A law, a fact or a formula of the figure: its label ("Similarity
// dimension") and what it says, formulas typeset.
struct DocumentLaw {
  std::string key;  // "dimension", "perimeter", "area", "terms"
  std::string label;
  Phrase text;
  Phrase line;  // the label and the text as the language puts them together
};

struct DocumentColumn {
  std::string key;      // as in kNumberColumns
  std::string heading;  // the language's, '\n' where a narrow cell breaks it
  std::string unit;     // "px", "px²" or ""
  bool drawn = false;   // a value of the drawing, rounded by the catalogue
};

struct DocumentRow {
  int order = 0;
  std::vector<std::string> cells;  // one per column; "" left for the students, "-" none
};

struct DocumentQuestion {
  std::string text;            // "1. How does the area change ...?"
  std::vector<Phrase> answer;  // the key's worked answer, lines; empty on a blank sheet
};

struct ModelPointD {
  double x = 0, y = 0;
};

struct LessonDocument {
  int figure = 0;
  Language language = Language::kSpanish;
  DocumentChoice choice = DocumentChoice::kAnswerKey;
  bool answerKey = true;

  std::string heading;      // "Answer key" or "Exercise"
  std::string studentName;  // "Name:"
  std::string title;        // "Figure 2: Koch snowflake", as the language orders it
  std::string name;         // "Koch snowflake", or a plain description
  std::string description;  // "A triangle with a base model of 4 segments on each side."
  std::string summary;      // "Figure 2: 3 sides, base model of 4 segments spanning 3"

  std::vector<DocumentLaw> laws;  // the dimension, the perimeter, the area, the general terms

  std::vector<DocumentColumn> columns;  // the exact values first, then the drawn ones
  std::vector<DocumentRow> rows;        // the orders shown
  std::string units;

  std::string notesLabel;          // "Note"
  std::vector<std::string> notes;  // on the drawn values and the catalogue; the key's only
  std::vector<std::string> noteLines;  // each note after its label: "Note: ..."

  std::string questionsHeading;
  std::vector<DocumentQuestion> questions;

  std::optional<GrowthChart> chart;  // the key's only, of the table's orders
  // The key's only, with the measured law: the boxes over the last order's
  // exact segments, log N against log(1/s), their fitted line and the
  // similarity dimension's slope beside it.
  std::optional<DimensionChart> dimensionChart;

  std::string baseModelLabel;
  std::vector<ModelPointD> baseModel;  // one copy along +x, y down, its outside up

  std::vector<int> orders;  // those the sheet draws, each in its box
  std::vector<std::string> orderTitles;  // their captions, "Order 4"
};

// `figure` the record the numbers are of, for its base model; none leaves the
// base model out (the tables do not draw it).
LessonDocument LessonDocumentOf(const FigureNumbers& numbers, const Figure* figure, const DocumentRequest& request);
LessonDocument LessonDocumentOf(const FigureCatalogue& catalogue, const DocumentRequest& request);

// The document as JSON: every text as the language writes it, formulas as
// runs of text ({"text", "script"}) and also as plain lines.
std::string LessonDocumentJson(const LessonDocument& document);

// The law of a key ("dimension"...), if the document has one.
const DocumentLaw* LawOf(const LessonDocument& document, const std::string& key);

}  // namespace fractales
