/*
 * Assembles the lesson on one figure as a LessonDocument and writes that value out as JSON. Both
 * LessonDocumentOf overloads end in DocumentOf, which fills the document from top to bottom; the
 * language and the answer-key flag come first because the laws and columns are chosen by them, and
 * the columns come before the rows, which hold one cell for each. The key and the blank sheet pass
 * through the same steps, and the choice decides which columns, cells, answers and charts are left
 * out. The overload that takes a catalogue also hands on the walk traced for the numbers, so the
 * measured dimension can reuse it. LessonDocumentJson reads the finished value alone and computes
 * no lesson content.
 */
#include "lesson/numbers/lesson_document.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "base/text.h"
#include "lesson/design/figure_design.h"
#include "lesson/measurement/dimension_chart.h"
#include "lesson/measurement/dimension_table.h"
#include "lesson/measurement/figure_dimension.h"
#include "lesson/numbers/lesson_statements.h"
#include "lesson/numbers/lesson_words.h"
#include "lesson/numbers/number_format.h"
#include "lesson/numbers/numbers_table.h"
#include "lesson/numbers/shape_statements.h"

namespace fractales {
namespace {

// The view's data pointer is passed on as a C string, so the language's texts must be
// null-terminated and outlive the use of the pointer.
const char* Words(Language language, std::string_view key) { return TextOf(language, key).data(); }

// JSON has no infinity or NaN, so those become null. Other values keep ten significant digits: 1/3
// is written 0.3333333333, well within the 32 characters.
std::string JsonNumber(double value) {
  if (!std::isfinite(value)) return "null";
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", value);
  return text;
}

// Raises a first letter from a to z only. An empty text, or one that starts with a digit or an
// accented letter in UTF-8, comes back unchanged.
std::string Capitalised(std::string text) {
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text;
}

// The table's columns, the exact values first; the blank sheet has only those.
constexpr const char* kExactColumns[] = {"order",     "segments",        "exact_segment_length", "exact_perimeter",
                                         "exact_area", "perimeter_ratio", "area_ratio"};
// These follow the exact columns, on the answer key only. A key listed here or above needs an
// entry in kNumberColumns for its heading and unit, and a branch in Cell for its value.
constexpr const char* kDrawnColumns[] = {"segment_length", "perimeter", "area"};

// The key must be one of kNumberColumns: the found element is dereferenced without a test for the
// end.
const NumberColumn& ColumnOf(std::string_view key) {
  return *std::find_if(kNumberColumns.begin(), kNumberColumns.end(),
                       [&](const NumberColumn& column) { return column.key == key; });
}

// The order built here is the order of the cells in every row, since DocumentOf walks these
// columns to fill them. The drawn flag comes from the list a key stands in, not from
// kNumberColumns.
std::vector<DocumentColumn> ColumnsOf(bool answerKey, Language language) {
  std::vector<DocumentColumn> columns;
  const auto add = [&](const char* key, bool drawn) {
    const NumberColumn& column = ColumnOf(key);
    columns.push_back({key, std::string(HeadingWords(column, language)), column.unit, drawn});
  };
  for (const char* key : kExactColumns) add(key, false);
  if (answerKey) {
    for (const char* key : kDrawnColumns) add(key, true);
  }
  return columns;
}

// Four decimals, so 4/3 reads 1.3333 in a style with a decimal point; "-" stands for a ratio that
// does not exist.
std::string Ratio(const std::optional<double>& ratio, const NumberStyle& style) {
  return ratio && std::isfinite(*ratio) ? Fixed(*ratio, 4, style) : "-";
}

// A value has no ratio to a zero before it. The second test also turns away quotients that
// overflow and those of infinite or NaN operands.
std::optional<double> RatioOf(double value, double before) {
  if (before == 0 || !std::isfinite(value / before)) return std::nullopt;
  return value / before;
}

// Gives the text of one cell by its column's key. `before` is the order preceding this one, null
// for the first, and serves only the two ratio columns. Orders without exact numbers, and keys
// with no branch here, give "-".
std::string Cell(const std::string& key, const OrderNumbers& order, const OrderNumbers* before, const NumberStyle& style) {
  const auto exact = [&](double ExactNumbers::*field, int decimals) {
    return order.exact ? Fixed((*order.exact).*field, decimals, style) : std::string("-");
  };
  // A ratio needs exact numbers of both this order and the one before, so order 1 shows "-". With
  // perimeters 3 and then 4, the second row shows 4/3, that is 1.3333.
  const auto exactRatio = [&](double ExactNumbers::*field) {
    if (!before || !order.exact || !before->exact) return std::string("-");
    return Ratio(RatioOf((*order.exact).*field, (*before->exact).*field), style);
  };
  if (key == "order") return std::to_string(order.order);
  if (key == "segments") return Whole(order.segments, style);
  if (key == "exact_segment_length") return exact(&ExactNumbers::segmentLength, 4);
  if (key == "exact_perimeter") return exact(&ExactNumbers::perimeter, 2);
  if (key == "exact_area") return exact(&ExactNumbers::area, 1);
  if (key == "perimeter_ratio") return exactRatio(&ExactNumbers::perimeter);
  if (key == "area_ratio") return exactRatio(&ExactNumbers::area);
  if (key == "segment_length") {
    // The drawn length is not cut to fixed decimals as the other lengths are. Its text comes with
    // a point whatever the language, so the point is exchanged for the style's own sign: 0.5
    // becomes 0,5 where that is a comma.
    std::string text = ShortestFloatText(order.segmentLength);
    if (const std::size_t point = text.find('.'); point != std::string::npos) text.replace(point, 1, style.decimal);
    return text;
  }
  if (key == "perimeter") return Fixed(order.perimeter, 2, style);
  if (key == "area") return Fixed(order.area, 1, style);
  return "-";
}

// What a blank sheet shows of a cell: order 1's row, the order's number,
// and the exact lengths where asked.
bool ShownOnBlank(DocumentChoice choice, bool firstRow, const std::string& key) {
  // The answer key passes through here too, so DocumentOf asks in one way for both sheets. The
  // first row is the request's first order: a sheet of orders 3 to 6 gives away the row of order
  // 3.
  if (choice == DocumentChoice::kAnswerKey || firstRow || key == "order") return true;
  return choice == DocumentChoice::kBlankWithLengths && key == "exact_segment_length";
}

// The document is only partly built when it arrives here; its language and answerKey are read and
// must already be set.
std::vector<DocumentLaw> LawsOf(const FigureNumbers& numbers, const LessonDocument& document) {
  const Language language = document.language;
  // Each law after its label, as the language puts the two together.
  const auto law = [language](const char* key, const char* labelKey, Phrase text) {
    const std::string label = Words(language, labelKey);
    // Built from a copy of the text, before the text itself is moved into the law on the next
    // line. Swapping the two steps would leave the line without its statement.
    Phrase line = FilledPhrase(WordsOf(language).labelled, {{"label", Phrase(label)}, {"text", text}});
    return DocumentLaw{key, label, std::move(text), std::move(line)};
  };
  std::vector<DocumentLaw> laws;
  if (!document.answerKey) {
    // The places for the students' answers.
    laws = {law("dimension", "lesson.dimension", Phrase("log ____ / log ____ = ________")),
            law("perimeter", "lesson.law-perimeter",
                Phrase(Filled(Words(language, "lesson.perimeter-factor"), {{"factor", "____"}}))),
            law("area", "lesson.law-area", Phrase("________")),
            law("terms", "lesson.law-terms", Phrase("N = ________    P = ________    A = ________"))};
  } else {
    // The same four keys in the same order as on the blank sheet, so LawOf finds them on either
    // one.
    laws = {law("dimension", "lesson.dimension", DimensionPhrase(numbers, language)),
            law("perimeter", "lesson.law-perimeter", PerimeterPhrase(numbers, language)),
            law("area", "lesson.law-area", AreaPhrase(numbers, language)),
            law("terms", "lesson.law-terms", TermsPhrase(numbers, language))};
  }
  // Whether the curve overlaps or touches itself, on both sheets; what that
  // does to the areas and the visible length, on the key.
  for (const std::string& statement :
       ShapeStatements(numbers, language, ShapeNumbers::kWithout)) {
    // Each statement becomes a law of its own with the same key, so "shape" can occur several
    // times, and LawOf then returns the first.
    laws.push_back(law("shape", "lesson.law-shape", Phrase(statement)));
  }
  return laws;
}

// One copy of the base model as the tracer draws it on a side going right,
// turned over where need be so that the side of it outside the polygon is up:
// the polygon turns by the corner's turn, and its inside is the side it turns to.
std::vector<ModelPointD> BaseModelOutsideUp(const Figure& figure) {
  // Only the sign of the sine is used. A turn of 120 degrees gives about 0.87, so the model's y is
  // negated; a turn of -120 gives -0.87 and leaves the points as they are.
  const double corner = std::sin(figure.turnAngle0 * std::numbers::pi / 180.0);
  // The model's y grows downward; a positive corner turn heads the next side
  // up, so the inside is up and the model is turned over.
  const bool turnOver = corner > 0;
  std::vector<ModelPointD> points;
  for (const ModelPoint& point : BaseModelPoints(figure)) points.push_back({point.x, turnOver ? -point.y : point.y});
  return points;
}

// The dimension measured by counting boxes over the exact segments of
// `order`, with its note where it stands far from log N / log S: one law.
// Its boxes go to `chart`, log N against log(1/s), where they give a slope.
// `walk`, where given, is the exact walk of `order`, already traced.
std::optional<DocumentLaw> MeasuredLaw(const FigureNumbers& numbers, const Figure& figure, int order,
                                       Language language, std::optional<DimensionChart>& chart,
                                       const std::vector<WalkPoint>* walk) {
  // The measurement without a walk takes a catalogue and an index, so the record is set at its own
  // index in a value-initialised one. The number of the figure must therefore be a valid index.
  // With a walk this catalogue is not used.
  FigureCatalogue catalogue{};
  catalogue.figures[static_cast<std::size_t>(numbers.figure)] = figure;
  const OrderDimension measured = walk ? MeasureBoxDimensionOfWalk(figure, order, *walk)
                                       : MeasureBoxDimension(catalogue, numbers.figure, order);
  // No segments means nothing was measured: there is no law, and the chart stays as the caller
  // passed it.
  if (measured.segments == 0) return std::nullopt;
  if (measured.boxes.dimension) {
    chart = DimensionChartOf(measured.boxes, numbers.dimension, numbers.dimensionFormula, language);
    // A chart without a fitted line is dropped again, so a chart in the document can be relied on
    // to have its fit.
    if (!chart->fit) chart.reset();
  }
  const NumberStyle style = NumberStyleOf(language);
  std::vector<std::string> parts;
  // The sentence quotes both the dimension and r2, so it is left out unless both exist. The notes
  // below may still make a law by themselves.
  if (measured.boxes.dimension && measured.boxes.r2) {
    parts.push_back(Filled(Words(language, "lesson.measured-boxes"), {{"value", Fixed(*measured.boxes.dimension, 3, style)},
                                                                      {"order", std::to_string(order)},
                                                                      {"r2", Fixed(*measured.boxes.r2, 3, style)}}));
  }
  for (const auto& note : measured.notes) {
    parts.push_back(NoteAfterValue(numbers.dimensionFormula, numbers.dimension, note, language));
  }
  if (parts.empty()) return std::nullopt;
  std::string text = parts.front();
  // Starts at the second part, since the first already opens the text; the separator thus stands
  // between parts and not at either end.
  for (std::size_t i = 1; i < parts.size(); ++i) text += WordsOf(language).clauseSeparator + parts[i];
  const std::string label = Words(language, "lesson.law-measured");
  Phrase line = FilledPhrase(WordsOf(language).labelled, {{"label", Phrase(label)}, {"text", Phrase(text)}});
  return DocumentLaw{"measured", label, Phrase(text), std::move(line)};
}

// A span within 1e-9 of a whole number is written as that number, so 2.9999999999 reads 3, and
// others get four significant figures. An infinite or NaN span is tested first and reads "-".
std::string Summary(const FigureNumbers& numbers, Language language) {
  const NumberStyle style = NumberStyleOf(language);
  const bool whole = std::abs(numbers.span - std::round(numbers.span)) < 1e-9;
  const std::string span = !std::isfinite(numbers.span) ? "-"
                           : whole                     ? Fixed(std::round(numbers.span), 0, style)
                                                       : Significant(numbers.span, 4, style);
  return Filled(Words(language, "lesson.table-figure"), {{"figure", std::to_string(numbers.figure)},
                                                        {"sides", std::to_string(numbers.sides)},
                                                        {"segments", std::to_string(numbers.baseSegments)},
                                                        {"span", span}});
}

}  // namespace

namespace {

// `traced`, where given, is the exact walk of `tracedOrder`, for the
// measured dimension when that is the order it measures.
LessonDocument DocumentOf(const FigureNumbers& numbers, const Figure* figure, const DocumentRequest& request,
                          int tracedOrder, const std::vector<WalkPoint>* traced) {
  const Language language = request.language;
  const LessonWords& words = WordsOf(language);
  LessonDocument document;
  document.figure = numbers.figure;
  document.language = language;
  document.choice = request.choice;
  // LawsOf and ColumnsOf choose their contents by this flag, so it has to be set before either is
  // called.
  document.answerKey = request.choice == DocumentChoice::kAnswerKey;
  document.heading = document.answerKey ? words.answerKey : words.exercise;
  document.studentName = words.studentName;
  document.name = FigureNameOf(numbers, language);
  document.title = Filled(words.sheetTitle, {{"figure", std::to_string(numbers.figure)}, {"name", document.name}});
  // The language's words form the middle of the sentence; the capital and the full stop are added
  // here, so the pattern should carry no closing stop.
  document.description =
      Capitalised(Filled(words.onEachSide, {{"polygon", PolygonName(words, numbers.sides)},
                                            {"segments", std::to_string(numbers.baseSegments)}})) +
      ".";
  document.summary = Summary(numbers, language);
  document.laws = LawsOf(numbers, document);

  document.columns = ColumnsOf(document.answerKey, language);
  const NumberStyle style = NumberStyleOf(language);
  // The request's last order, else the last one the numbers hold. Without orders it is 0, which
  // leaves the measured dimension out and, with a first order of 1, the table empty.
  const int last = request.lastOrder > 0 ? request.lastOrder : (numbers.orders.empty() ? 0 : numbers.orders.back().order);
  // The key's measured dimension, of the highest order shown, after the similarity dimension.
  if (document.answerKey && figure && last >= 1) {
    // The walk is reused only if it is of the order being measured. Otherwise the pointer is null
    // and MeasuredLaw measures from the figure's record instead.
    const std::vector<WalkPoint>* walk = traced && !traced->empty() && tracedOrder == last ? traced : nullptr;
    // The call also fills document.dimensionChart through its reference parameter, so the chart
    // appears as a side effect of asking for the law.
    if (std::optional<DocumentLaw> measured =
            MeasuredLaw(numbers, *figure, last, language, document.dimensionChart, walk)) {
      const auto after = std::find_if(document.laws.begin(), document.laws.end(),
                                      [](const DocumentLaw& law) { return law.key == "dimension"; });
      // Put directly behind the dimension law, or at the end if there were none; the test keeps
      // the iterator from being advanced past the end.
      document.laws.insert(after == document.laws.end() ? after : after + 1, std::move(*measured));
    }
  }
  const OrderNumbers* before = nullptr;
  for (const OrderNumbers& order : numbers.orders) {
    if (order.order >= request.firstOrder && order.order <= last) {
      DocumentRow row{order.order, {}};
      for (const DocumentColumn& column : document.columns) {
        const bool shown = ShownOnBlank(request.choice, order.order == request.firstOrder, column.key);
        // A hidden cell is still pushed, as an empty text, so the cells stay in step with the
        // columns.
        row.cells.push_back(shown ? Cell(column.key, order, before, style) : "");
      }
      document.rows.push_back(std::move(row));
    }
    // Moves on for orders outside the shown range as well. A table that starts at order 3
    // therefore still has its first ratio, taken against order 2.
    before = &order;
  }
  document.units = words.units;
  document.notesLabel = Words(language, "lesson.note-label");
  if (document.answerKey) {
    // The notes follow the table: none names an order it does not show. What
    // overlapping does to the areas and what is seen, first; the orders past
    // those measured are named where the request reaches them.
    const int first = request.firstOrder;
    // Unlike `last`, an open request reaches past the measured orders. If 5 orders are measured
    // and 6 is the first left out, a reach of 5 would drop the note on order 6, while INT_MAX
    // keeps it.
    const int reach = request.lastOrder > 0 ? request.lastOrder : INT_MAX;
    const std::vector<std::string> shape = ShapeStatements(numbers, language, ShapeNumbers::kWith, first, last);
    // The statements without numbers already stand among the laws. The list with numbers is taken
    // to begin with the same ones, so the loop skips as many as the shorter list has: with two
    // there and three here, only the third becomes a note.
    for (std::size_t i = ShapeStatements(numbers, language, ShapeNumbers::kWithout).size(); i < shape.size(); ++i) {
      document.notes.push_back(shape[i]);
    }
    for (std::string& note : FigureNotesOf(numbers, language, first, reach)) {
      document.notes.push_back(std::move(note));
    }
  }

  // Runs after all notes are in, so noteLines has one entry for each note, in the same order.
  for (const std::string& note : document.notes) {
    document.noteLines.push_back(Labelled(language, document.notesLabel, note));
  }

  document.questionsHeading = words.questionsHeading;
  // The blank sheet keeps every question and gets an empty list of answer lines for it.
  for (const QuestionText& question : QuestionsOf(language)) {
    document.questions.push_back(
        {question.text, document.answerKey ? AnswerOf(question.id, numbers, language) : std::vector<Phrase>{}});
  }
  // The range comes from the rows, not from the request, which may ask for more orders than were
  // measured: a request for 1 to 8 with rows up to 6 charts 1 to 6.
  if (document.answerKey && !document.rows.empty()) {
    document.chart = GrowthChartOf(numbers, language, document.rows.front().order, document.rows.back().order);
  }
  document.baseModelLabel = words.baseModel;
  if (figure) document.baseModel = BaseModelOutsideUp(*figure);
  for (const DocumentRow& row : document.rows) {
    document.orders.push_back(row.order);
    document.orderTitles.push_back(OrderTitle(words, row.order));
  }
  return document;
}

}  // namespace

// No walk is at hand here, so with a figure given the answer key's dimension is measured from that
// record; with a null figure, the measured law, its chart and the base model are all left out.
LessonDocument LessonDocumentOf(const FigureNumbers& numbers, const Figure* figure, const DocumentRequest& request) {
  return DocumentOf(numbers, figure, request, 0, nullptr);
}

// The requested figure indexes the catalogue directly and must be in range.
LessonDocument LessonDocumentOf(const FigureCatalogue& catalogue, const DocumentRequest& request) {
  const Figure& figure = catalogue.figures[static_cast<std::size_t>(request.figure)];
  // The key measures its last order: its exact walk is kept as the numbers
  // trace it, rather than traced again.
  const int measuredOrder = request.lastOrder > 0 ? request.lastOrder : figure.orderCount;
  std::vector<WalkPoint> walk;
  // The blank sheet shows none of the drawn values: their areas are not worked out.
  const bool answerKey = request.choice == DocumentChoice::kAnswerKey;
  // `walk` is an output of this call and is read only afterwards, by DocumentOf. It lives in this
  // function, and the document keeps no pointer to it.
  const FigureNumbers numbers = NumbersOfFigure(catalogue, request.figure, answerKey ? measuredOrder : 0, walk, answerKey);
  return DocumentOf(numbers, &figure, request, measuredOrder, &walk);
}

// The pointer leads into the document's own vector: it holds only while the document lives and its
// laws are not changed. Null means there is no such law.
const DocumentLaw* LawOf(const LessonDocument& document, const std::string& key) {
  const auto found = std::find_if(document.laws.begin(), document.laws.end(),
                                  [&](const DocumentLaw& law) { return law.key == key; });
  return found == document.laws.end() ? nullptr : &*found;
}

// The JSON is put together by hand, so every text has to go through JsonQuoted; only numbers,
// booleans and nested JSON are added bare.
std::string LessonDocumentJson(const LessonDocument& document) {
  const auto phrase = [](const Phrase& p) {
    return "{\"text\": " + JsonQuoted(PlainText(p)) + ", \"html\": " + JsonQuoted(PhraseHtml(p)) +
           ", \"runs\": " + PhraseJson(p) + "}";
  };
  std::string json = "{\"figure\": " + std::to_string(document.figure) + ", \"language\": " +
                     JsonQuoted(CodeOf(document.language)) + ", \"answer_key\": " +
                     (document.answerKey ? "true" : "false") + ", \"heading\": " + JsonQuoted(document.heading) +
                     ", \"student_name\": " + JsonQuoted(document.studentName) + ", \"title\": " +
                     JsonQuoted(document.title) + ", \"name\": " + JsonQuoted(document.name) +
                     ", \"description\": " + JsonQuoted(document.description) + ", \"summary\": " +
                     JsonQuoted(document.summary) + ", \"laws\": [";
  for (const DocumentLaw& law : document.laws) {
    // The comma is left out for the first element, recognised by its address. This works because
    // the loop variable is a reference; a copy would have another address and put a comma before
    // the first element too. The loops below rely on the same thing.
    json += std::string(&law == &document.laws.front() ? "" : ", ") + "{\"key\": " + JsonQuoted(law.key) +
            ", \"label\": " + JsonQuoted(law.label) + ", \"statement\": " + phrase(law.text) +
            ", \"line\": " + phrase(law.line) + "}";
  }
  json += "], \"columns\": [";
  for (const DocumentColumn& column : document.columns) {
    json += std::string(&column == &document.columns.front() ? "" : ", ") + "{\"key\": " + JsonQuoted(column.key) +
            ", \"heading\": " + JsonQuoted(column.heading) + ", \"unit\": " + JsonQuoted(column.unit) +
            ", \"drawn\": " + (column.drawn ? "true" : "false") + "}";
  }
  json += "], \"rows\": [";
  for (const DocumentRow& row : document.rows) {
    json += std::string(&row == &document.rows.front() ? "" : ", ") + "{\"order\": " + std::to_string(row.order) +
            ", \"cells\": [";
    // Cells are texts even where they hold numbers, as they are already written in the language's
    // style.
    for (std::size_t i = 0; i < row.cells.size(); ++i) json += (i ? ", " : "") + JsonQuoted(row.cells[i]);
    json += "]}";
  }
  json += "], \"units\": " + JsonQuoted(document.units) + ", \"notes_label\": " + JsonQuoted(document.notesLabel) +
          ", \"notes\": [";
  for (const std::string& note : document.notes) json += (&note == &document.notes.front() ? "" : ", ") + JsonQuoted(note);
  json += "], \"note_lines\": [";
  for (const std::string& line : document.noteLines) {
    json += (&line == &document.noteLines.front() ? "" : ", ") + JsonQuoted(line);
  }
  json += "], \"questions_heading\": " + JsonQuoted(document.questionsHeading) + ", \"questions\": [";
  for (const DocumentQuestion& question : document.questions) {
    json += std::string(&question == &document.questions.front() ? "" : ", ") + "{\"question\": " +
            JsonQuoted(question.text) + ", \"answer\": [";
    for (const Phrase& line : question.answer) json += (&line == &question.answer.front() ? "" : ", ") + phrase(line);
    json += "]}";
  }
  json += "], \"base_model_label\": " + JsonQuoted(document.baseModelLabel) + ", \"base_model\": [";
  // Each point becomes a pair [x, y], with y still growing downward as in the model.
  for (const ModelPointD& point : document.baseModel) {
    json += std::string(&point == &document.baseModel.front() ? "" : ", ") + "[" + JsonNumber(point.x) + ", " +
            JsonNumber(point.y) + "]";
  }
  json += "], \"orders\": [";
  for (std::size_t i = 0; i < document.orders.size(); ++i) json += (i ? ", " : "") + std::to_string(document.orders[i]);
  json += "], \"order_titles\": [";
  for (std::size_t i = 0; i < document.orderTitles.size(); ++i) json += (i ? ", " : "") + JsonQuoted(document.orderTitles[i]);
  json += "]";
  // Without a chart the key is absent rather than null, so a reader has to test for it; the same
  // goes for the dimension chart.
  if (document.chart) json += ", \"chart_svg\": " + JsonQuoted(GrowthChartSvg(*document.chart, 320, 130, "numbers-chart"));
  if (document.dimensionChart) {
    json += ", \"dimension_chart_svg\": " +
            JsonQuoted(DimensionChartSvg(*document.dimensionChart, 200, 150, "lesson-dimension-chart"));
  }
  return json + "}";
}

}  // namespace fractales
