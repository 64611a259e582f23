/*
 * Lays a lesson document out on one page and returns the encoded file. The page is filled from the
 * top, each block passing down the y where the next one starts, while the questions are measured
 * first and stand on the bottom margin; the pictures get the room left between. The helpers share
 * one cairo context, whose font, dashes and line width stay as last set, so text is measured and
 * shown only after its font is chosen. Curve text gathered while drawing goes into the bytes after
 * the surface is finished.
 */
#include "export/worksheet.h"

#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <new>
#include <optional>
#include <string>

#include "export/sheet_curves.h"
#include "export/sheet_dimension_chart.h"
#include "export/sheet_layout.h"
#include "export/sheet_libraries.h"
#include "export/sheet_pdf.h"
#include "export/sheet_surface.h"
#include "export/sheet_text.h"
#include "lesson/numbers/lesson_document.h"
#include "lesson/tracing/drawing_bounds.h"

namespace fractales {
namespace {

// Points (1/72 inch).
constexpr double kMargin = 32;
constexpr double kTitleSize = 16;
constexpr double kTextSize = 10;
constexpr double kSmallSize = 8;
constexpr double kTableTextSize = 9;
// An upper limit for the table's headings, which ShowHeading may set smaller; the chart's labels
// and legend use it as it is.
constexpr double kHeadingTextSize = 7.5;
// Three heading lines at full size fit: 3 x 7.5 x 1.15 is about 26 points.
constexpr double kHeadingRowHeight = 30;
constexpr double kRowHeight = 14;
constexpr double kBlankRowHeight = 24;  // room for handwriting
constexpr double kCellPadding = 4;
constexpr double kGap = 18;
constexpr double kLabelHeight = 16;
constexpr double kBoxPadding = 8;
constexpr double kRuleWidth = 0.5;
constexpr double kCurveWidth = 0.45;
constexpr double kOrderColumnShare = 0.06;
constexpr double kLineSpacing = kSheetLineSpacing;
constexpr double kPictureGap = 10;           // between the pictures' boxes
// The key's column beside the orders: its widths tried, in shares of the
// page's; the base model's box at its top, at least and at most; the chart
// under it, its two panels one over the other, at most.
constexpr double kChartColumnShares[] = {0.28, 0.31, 0.34, 0.37};
constexpr double kModelHeights[] = {56, 84};
constexpr double kStackedChartHeight = 300;
// The pictures' room that the notes leave them where they can, set smaller.
constexpr double kPicturesHeight = 250;
// Tried from the largest down; the last is used even where the pictures then get less than
// kPicturesHeight.
constexpr double kNoteSizes[] = {8, 7.5, 7, 6.5};

// The heading's lines centred in its cell, smaller where a line would not fit.
void ShowHeading(cairo_t* cr, const std::string& heading, const Box& cell) {
  // A heading without a newline gives one line, and an empty line between two newlines keeps its
  // place.
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t at; (at = heading.find('\n', from)) != std::string::npos; from = at + 1) {
    lines.push_back(heading.substr(from, at - from));
  }
  lines.push_back(heading.substr(from));
  // The lines are measured at full size first, since the reduction below scales from that width.
  SetFont(cr, kHeadingTextSize, true);
  double widest = 0;
  for (const std::string& line : lines) widest = std::max(widest, TextWidth(cr, line));
  const double size = std::min(kHeadingTextSize, kHeadingTextSize * (cell.width - 2) / widest);
  SetFont(cr, size, true);
  const double lineHeight = size * 1.15;
  // The block of lines is centred, then the baseline lies 0.9 of the size under the block's top.
  // Two full-size lines in a cell 30 high leave 6.375 above them, so the first baseline is 13.125
  // down.
  const double firstBaseline = cell.y + (cell.height - lineHeight * static_cast<double>(lines.size())) / 2 + size * 0.9;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    ShowText(cr, lines[i], cell.x + cell.width / 2, firstBaseline + lineHeight * static_cast<double>(i), Align::kCentre);
  }
}

// Returns the table's bottom.
double DrawTable(cairo_t* cr, const LessonDocument& document, double top, double width) {
  const std::size_t count = document.columns.size();
  // With five columns, each of the four after the first takes 0.94 / 4 = 0.235 of the width.
  const double share = (1 - kOrderColumnShare) / static_cast<double>(count - 1);
  const auto cellOf = [&](std::size_t column, double y, double height) {
    const double left = column == 0 ? 0 : (kOrderColumnShare + share * static_cast<double>(column - 1)) * width;
    const double cellWidth = (column == 0 ? kOrderColumnShare : share) * width;
    return Box{kMargin + left, y, cellWidth, height};
  };
  for (std::size_t column = 0; column < count; ++column) {
    const Box cell = cellOf(column, top, kHeadingRowHeight);
    StrokeBox(cr, cell, kRuleWidth);
    const DocumentColumn& heading = document.columns[column];
    // The unit goes on a line of its own, because ShowHeading splits at the newline.
    ShowHeading(cr, heading.unit.empty() ? heading.heading : heading.heading + "\n(" + heading.unit + ")", cell);
  }
  // ShowHeading leaves the font bold and at its own size, so the rows need theirs set again.
  SetFont(cr, kTableTextSize);
  const double rowHeight = document.answerKey ? kRowHeight : kBlankRowHeight;
  double y = top + kHeadingRowHeight;
  for (const DocumentRow& row : document.rows) {
    for (std::size_t column = 0; column < count; ++column) {
      const Box cell = cellOf(column, y, rowHeight);
      StrokeBox(cr, cell, kRuleWidth);
      // The baseline is a little under the cell's middle so that the figures look centred: in a
      // row of 14 it is 7 + 3.15 = 10.15 from the top.
      const double baseline = cell.y + cell.height / 2 + kTableTextSize * 0.35;
      const std::string& text = row.cells[column];
      if (column == 0) {
        ShowText(cr, text, cell.x + cell.width / 2, baseline, Align::kCentre);
      } else if (!text.empty() && text != "-") {
        // Values end at one right edge. An empty cell or a "-" shows just its box, which leaves
        // room to write.
        ShowText(cr, text, cell.x + cell.width - kCellPadding, baseline, Align::kRight);
      }
    }
    y += rowHeight;
  }
  return y;
}

// One copy of the base model in its box, under `top` points left for its
// label, its ends level and its outside up.
void DrawBaseModel(cairo_t* cr, const LessonDocument& document, const Box& box, double top = 0) {
  // The frame comes before the check, so a model of fewer than two points still shows an empty
  // box.
  StrokeBox(cr, box, kRuleWidth);
  if (document.baseModel.size() < 2) return;
  Bounds bounds;
  for (const ModelPointD& point : document.baseModel) bounds.Add(point.x, point.y);
  // A straight model has no height; give it some room all the same.
  const double margin = std::max(bounds.right - bounds.left, bounds.bottom - bounds.top) * 0.1 + 1e-9;
  // The two corners widen the bounds by a tenth of the longer side all round: a level model 100
  // wide becomes 120 by 20. The tiny extra term keeps the margin above zero even if all the points
  // coincide.
  bounds.Add(bounds.left - margin, bounds.top - margin);
  bounds.Add(bounds.right + margin, bounds.bottom + margin);
  // The strip of `top` points is taken off the box here, so that the curve cannot run through the
  // label.
  const CurvePlacement placement = PlacementIn(bounds, box.x, box.y + top, box.width, box.height - top, kBoxPadding);
  cairo_set_line_width(cr, kCurveWidth * 2);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  for (const ModelPointD& point : document.baseModel) {
    const double x = placement.originX + placement.scale * point.x, y = placement.originY + placement.scale * point.y;
    &point == &document.baseModel.front() ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
  }
  cairo_stroke(cr);
  cairo_set_line_width(cr, kRuleWidth);
}

// Spreads `count` places evenly from the plot's left edge to its right: five in a width of 200 are
// 50 apart. A single place is put in the middle, which also avoids dividing by zero. `count` is
// the chart's number of orders and not the length of a series, so every series uses the same
// places.
double ChartX(const Box& plot, std::size_t i, int count) {
  return plot.x + (count > 1 ? plot.width * static_cast<double>(i) / (count - 1) : plot.width / 2);
}

void DrawPolyline(cairo_t* cr, const std::vector<double>& heights, const Box& plot, int count) {
  for (std::size_t i = 0; i < heights.size(); ++i) {
    const double x = ChartX(plot, i, count), y = plot.y + plot.height * (1 - heights[i]);
    i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
  }
  cairo_stroke(cr);
}

// Lengths on and off, in points. Each pattern has two entries, the count that the calls of
// cairo_set_dash give.
constexpr double kDashes[] = {3, 2};
constexpr double kDots[] = {1, 2};
constexpr double kMark = 3.6;  // the side of a drawn value's square

// Centred on the point. The dashes must be off before the call, or the square's sides would be
// broken; the line width stays at 0.6 afterwards.
void DrawMark(cairo_t* cr, double x, double y) {
  cairo_set_line_width(cr, 0.6);
  cairo_rectangle(cr, x - kMark / 2, y - kMark / 2, kMark, kMark);
  cairo_stroke(cr);
}

// The plot is the box less room for the labels at its left and the title above: a box of 200 by
// 100 leaves 154 by 80. The limit is drawn first, then the exact line, the drawn line and its
// squares, so that later ones lie on top.
void DrawChartPanel(cairo_t* cr, const ChartPanel& panel, const Box& box, int count) {
  constexpr double kLeft = 40, kTop = 14, kBottom = 6, kRight = 6;
  const Box plot{box.x + kLeft, box.y + kTop, box.width - kLeft - kRight, box.height - kTop - kBottom};
  SetFont(cr, kTableTextSize);
  ShowText(cr, panel.title, box.x + box.width / 2, box.y + 9, Align::kCentre);
  StrokeBox(cr, plot, kRuleWidth);
  SetFont(cr, kHeadingTextSize);
  // The high label hangs under the plot's top edge and the low one stands on its bottom edge, so
  // both stay within the plot's height.
  ShowText(cr, panel.highLabel, plot.x - 3, plot.y + kHeadingTextSize, Align::kRight);
  ShowText(cr, panel.lowLabel, plot.x - 3, plot.y + plot.height, Align::kRight);
  if (panel.limit) {
    cairo_set_dash(cr, kDots, 2, 0);
    cairo_set_line_width(cr, kRuleWidth * 1.5);
    const double y = plot.y + plot.height * (1 - *panel.limit);
    cairo_move_to(cr, plot.x, y);
    cairo_line_to(cr, plot.x + plot.width, y);
    cairo_stroke(cr);
  }
  // The dash pattern belongs to the context, so the limit's dots would otherwise carry over to the
  // exact line.
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_set_line_width(cr, 1.2);
  DrawPolyline(cr, panel.exact, plot, count);
  cairo_set_dash(cr, kDashes, 2, 0);
  cairo_set_line_width(cr, 0.6);
  DrawPolyline(cr, panel.drawn, plot, count);
  cairo_set_dash(cr, nullptr, 0, 0);
  for (std::size_t i = 0; i < panel.drawn.size(); ++i) {
    DrawMark(cr, ChartX(plot, i, count), plot.y + plot.height * (1 - panel.drawn[i]));
  }
}

// How one line of the panels looks. Its dashes and width repeat those set in DrawChartPanel, so a
// change there has to be made in DrawChart's entries too.
struct LegendEntry {
  std::string label;
  // Null for a solid line, otherwise one of the two-entry patterns above; not owned.
  const double* dashes;
  double lineWidth;
  bool mark;
};
constexpr double kLegendSample = 20, kLegendRowHeight = 11;

// The sample, a gap of 4, the label and 14 before the next entry: a label 50 wide takes 88. The
// label is measured in the context's current font, so the legend's font must be set first.
double LegendEntryWidth(cairo_t* cr, const LegendEntry& entry) {
  return kLegendSample + 4 + TextWidth(cr, entry.label) + 14;
}

// The two panels, side by side or one over the other, and one legend under
// them naming every line, in as many rows as its width needs.
void DrawChart(cairo_t* cr, const GrowthChart& chart, const Box& box, bool stacked) {
  const int count = chart.lastOrder - chart.firstOrder + 1;
  std::vector<LegendEntry> entries{{chart.exactLabel, nullptr, 1.2, false}, {chart.drawnLabel, kDashes, 0.6, true}};
  if (!chart.limitLabel.empty()) entries.push_back({chart.limitLabel, kDots, kRuleWidth * 1.5, false});
  SetFont(cr, kHeadingTextSize);
  constexpr double kLegendLeft = 40;
  // The rows are counted before anything is drawn, since the panels get the height they leave. The
  // test must agree with the one in the drawing loop below. In a box 200 wide, two entries of 88
  // need 40 + 88 + 88 = 216 and so two rows. An entry wider than the box does not leave an empty
  // row before it, because a row's first entry never wraps.
  int legendRows = 1;
  for (double x = 0; const LegendEntry& entry : entries) {
    const double entryWidth = LegendEntryWidth(cr, entry);
    if (x > 0 && kLegendLeft + x + entryWidth > box.width) ++legendRows, x = 0;
    x += entryWidth;
  }
  // A box 300 high with two legend rows leaves 300 - 22 - 4 = 274, or 137 for each stacked panel.
  const double panels = box.height - kLegendRowHeight * legendRows - 4;
  if (stacked) {
    DrawChartPanel(cr, chart.perimeter, Box{box.x, box.y, box.width, panels / 2}, count);
    DrawChartPanel(cr, chart.area, Box{box.x, box.y + panels / 2, box.width, panels / 2}, count);
  } else {
    DrawChartPanel(cr, chart.perimeter, Box{box.x, box.y, box.width / 2, panels}, count);
    DrawChartPanel(cr, chart.area, Box{box.x + box.width / 2, box.y, box.width / 2, panels}, count);
  }
  SetFont(cr, kHeadingTextSize);
  // `y` is the middle of a legend row, where the sample line and its square lie; the label's
  // baseline is 3 lower.
  double x = box.x + kLegendLeft, y = box.y + panels + 4 + kLegendRowHeight / 2;
  for (const LegendEntry& entry : entries) {
    const double entryWidth = LegendEntryWidth(cr, entry);
    if (x > box.x + kLegendLeft && x + entryWidth > box.x + box.width) x = box.x + kLegendLeft, y += kLegendRowHeight;
    cairo_set_dash(cr, entry.dashes, entry.dashes ? 2 : 0, 0);
    cairo_set_line_width(cr, entry.lineWidth);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + kLegendSample, y);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    if (entry.mark) DrawMark(cr, x + kLegendSample / 2, y);
    ShowText(cr, entry.label, x + kLegendSample + 4, y + 3, Align::kLeft);
    x += entryWidth;
  }
  cairo_set_line_width(cr, kRuleWidth);
}

// Every order in a square box of the grid that gives them the largest side.
// The key has its chart beside them, under the base model, in the width of
// those tried that leaves the orders the largest boxes; the blank sheet's
// base model is a box of the grid before the orders.
void DrawPictures(cairo_t* cr, const FigureCatalogue& catalogue, const WorksheetOptions& options,
                  const LessonDocument& document, const Box& area, CurveStroker* stroker, std::string& curves) {
  const int orders = static_cast<int>(document.orders.size());
  const int first = document.chart ? 0 : 1;  // the grid's cell of the first order
  // The key's log-log chart of the measured boxes in the cell after the orders.
  const int cells = orders + (document.dimensionChart ? 1 : 0);
  // This grid serves the blank sheet. With a chart, the first column width tried below replaces
  // it.
  PictureGrid grid = PictureGridIn(area, cells + first, kLabelHeight, kPictureGap);
  if (document.chart) {
    // Zero means that no width has been tried yet, so the first is taken even if the full-width
    // grid has larger boxes. A later, wider column must gain more than half a point: after a side
    // of 120, one of 120.4 changes nothing and one of 121 is taken.
    double columnWidth = 0;
    for (const double share : kChartColumnShares) {
      const double width = area.width * share;
      const PictureGrid beside =
          PictureGridIn(Box{area.x, area.y, area.width - width - kPictureGap, area.height}, cells, kLabelHeight, kPictureGap);
      if (columnWidth == 0 || beside.side > grid.side + 0.5) grid = beside, columnWidth = width;
    }
    const double left = area.x + area.width - columnWidth;
    // A quarter of the height within the two limits: 62.5 for an area of 250, 56 for 200 and 84
    // for 400.
    const double modelHeight = std::clamp(area.height * 0.25, kModelHeights[0], kModelHeights[1]);
    const Box model{left, area.y, columnWidth, modelHeight};
    DrawBaseModel(cr, document, model, kLabelHeight);
    SetFont(cr, kTextSize);
    ShowText(cr, document.baseModelLabel, model.x + model.width / 2, model.y + kLabelHeight - 4, Align::kCentre);
    const double chartTop = model.y + model.height + kPictureGap / 2;
    const double chartHeight = std::min(area.y + area.height - chartTop, kStackedChartHeight);
    DrawChart(cr, *document.chart, Box{left, chartTop, columnWidth, chartHeight}, true);
  } else {
    const Box model = grid.BoxAt(0);
    DrawBaseModel(cr, document, model);
    SetFont(cr, kTextSize);
    ShowText(cr, document.baseModelLabel, grid.CentreXAt(0), grid.LabelBaselineAt(0), Align::kCentre);
  }
  // The boxes follow the sequence of document.orders, so that each curve, box and title share an
  // index.
  std::vector<Box> boxes;
  for (int i = 0; i < orders; ++i) boxes.push_back(grid.BoxAt(first + i));
  DrawOrderCurves(cr, catalogue, options.figure, document.orders, boxes, options.format, PageSizeOf(options.paper).height,
                  kCurveWidth, stroker, curves);
  // DrawChart leaves the legend's smaller font set, so the titles need theirs again.
  SetFont(cr, kTextSize);
  for (int i = 0; i < orders; ++i) {
    ShowText(cr, document.orderTitles[static_cast<std::size_t>(i)], grid.CentreXAt(first + i),
             grid.LabelBaselineAt(first + i), Align::kCentre);
  }
  if (document.dimensionChart) {
    DrawDimensionChart(cr, *document.dimensionChart, grid.BoxAt(first + orders));
    // Its caption in the label's band, in two lines where one is wider than the cell.
    const int cell = first + orders;
    SetFont(cr, kTextSize);
    const Phrase caption(document.dimensionChart->title);
    // Narrower than the cell by the gap, so that captions of neighbouring cells do not touch.
    const double room = grid.cellWidth - kPictureGap;
    if (PhraseWidth(cr, caption, kTextSize) <= room) {
      ShowText(cr, document.dimensionChart->title, grid.CentreXAt(cell), grid.LabelBaselineAt(cell), Align::kCentre);
    } else {
      const std::vector<Phrase> lines = WrappedPhrase(cr, caption, room, kSmallSize);
      // The lines are centred about the usual label baseline: two lines lie 4.4 above and 4.4
      // below it, while one line stays on it.
      double baseline = grid.LabelBaselineAt(cell) - kSmallSize * 0.55 * static_cast<double>(lines.size() - 1);
      for (const Phrase& line : lines) {
        // ShowPhrase takes a left edge, so half the line's width is taken off the cell's centre.
        ShowPhrase(cr, line, grid.CentreXAt(cell) - PhraseWidth(cr, line, kSmallSize) / 2, baseline, kSmallSize);
        baseline += kSmallSize * 1.1;
      }
    }
  }
}

// The questions and the key's answers, as lines to show from the top down.
struct QuestionLine {
  Phrase text;
  double size;
  bool bold;
};
// The heading comes first, then each question followed directly by its answers; a question without
// answers gives one line. DrawPage uses the same list to measure and to draw, so the two agree on
// sizes and sequence.
std::vector<QuestionLine> QuestionLines(const LessonDocument& document) {
  std::vector<QuestionLine> lines{{Phrase(document.questionsHeading), kTextSize, true}};
  for (const DocumentQuestion& question : document.questions) {
    lines.push_back({Phrase(question.text), kTextSize, false});
    for (const Phrase& answer : question.answer) lines.push_back({Phrase("→ ").Add(answer), kTextSize * 0.9, false});
  }
  return lines;
}

void DrawPage(cairo_t* cr, const FigureCatalogue& catalogue, const WorksheetOptions& options,
              const LessonDocument& document, CurveStroker* stroker, std::string& curves) {
  const PageSize page = PageSizeOf(options.paper);
  // A4 is about 595.3 points wide, which leaves 531.3 between the margins.
  const double width = page.width - 2 * kMargin;
  // The page is painted white first, then black is set for the text and lines that follow.
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  SetFont(cr, kTextSize, true);
  ShowText(cr, document.heading, kMargin, kMargin, Align::kLeft);
  SetFont(cr, kTextSize);
  ShowText(cr, document.studentName + " ______________________________", page.width - kMargin, kMargin, Align::kRight);
  // The full size has to be set before the title is measured below. A title 600 wide at 16 is then
  // set at 16 x 531.3 / 600, about 14.2, on A4.
  SetFont(cr, kTitleSize, true);
  // A long title is made smaller to fit the page's width.
  SetFont(cr, std::min(kTitleSize, kTitleSize * width / TextWidth(cr, document.title)), true);
  double y = kMargin + kGap + kTitleSize;
  ShowText(cr, document.title, kMargin, y, Align::kLeft);
  y = ShowWrapped(cr, Phrase(document.description), kMargin, y + kTextSize * 1.6, width, kTextSize);
  y += kTextSize * 0.6;
  for (const DocumentLaw& law : document.laws) {
    y = ShowWrapped(cr, law.line, kMargin, y + kTextSize * kLineSpacing, width, kTextSize);
  }
  y = DrawTable(cr, document, y + kGap / 2, width);
  y = ShowWrapped(cr, Phrase(document.units), kMargin, y + kSmallSize * 1.5, width, kSmallSize);
  // The questions are measured before the notes are placed, because their top limits what the
  // notes and pictures may use.
  const std::vector<QuestionLine> questions = QuestionLines(document);
  double questionsHeight = 0;
  for (const QuestionLine& line : questions) questionsHeight += WrappedHeight(cr, line.text, width, line.size);
  const double questionsTop = page.height - kMargin - questionsHeight;
  // Many notes are set smaller, down to a size still read on paper, so as
  // to leave the pictures their room.
  const auto notesHeight = [&](double size) {
    double height = 0;
    for (const std::string& note : document.noteLines) height += WrappedHeight(cr, Phrase(note), width, size);
    return height;
  };
  double notesSize = kNoteSizes[0];
  // The size is stored before the test, so the smallest one stays if none leaves enough room. With
  // y at 300, the questions at 700 and notes 140 high, 700 - 18 - 440 = 242 is too little and the
  // next size is tried; notes 130 high leave 252 and end the search.
  for (const double size : kNoteSizes) {
    notesSize = size;
    if (questionsTop - kGap - (y + notesHeight(size)) >= kPicturesHeight) break;
  }
  for (const std::string& note : document.noteLines) {
    y = ShowWrapped(cr, Phrase(note), kMargin, y + notesSize * kLineSpacing, width, notesSize);
  }
  y += kGap / 2;
  // Half a gap above the pictures and half below make up the whole gap that the notes' test
  // subtracted.
  DrawPictures(cr, catalogue, options, document, Box{kMargin, y, width, questionsTop - kGap / 2 - y}, stroker, curves);
  y = questionsTop;
  for (const QuestionLine& line : questions) {
    y = ShowWrapped(cr, line.text, kMargin, y + line.size * kLineSpacing, width, line.size, line.bold);
  }
}

// A sheet that is not blank is the answer key, so kNone leaves the switch for the last return.
// Without a default case, compilers can warn of an enumerator that is not handled.
DocumentChoice ChoiceOf(BlankSheet blank) {
  switch (blank) {
    case BlankSheet::kFirstOrder:
      return DocumentChoice::kBlank;
    case BlankSheet::kLengths:
      return DocumentChoice::kBlankWithLengths;
    case BlankSheet::kNone:
      break;
  }
  return DocumentChoice::kAnswerKey;
}

}  // namespace

// In points: letter is 612 by 792, A4 about 595.3 by 841.9.
PageSize PageSizeOf(Paper paper) {
  // A4 is 210 x 297 mm; letter 8.5 x 11 inches.
  constexpr double kPointsPerMillimetre = 72 / 25.4;
  if (paper == Paper::kLetter) return {8.5 * 72, 11 * 72};
  return {210 * kPointsPerMillimetre, 297 * kPointsPerMillimetre};
}

Checked<Bytes> EncodeWorksheet(const FigureCatalogue& catalogue, const WorksheetOptions& options,
                               CurveStroker* stroker) {
  // Both checks come before any drawing, so a figure out of bounds or a library that does not load
  // ends the call with its error before a surface exists.
  TRY(CheckDrawingBounds(catalogue, options.figure, options.firstOrder, options.lastOrder));
  TRY(LoadSheetLibraries());
  DocumentRequest request;
  request.figure = options.figure;
  request.firstOrder = options.firstOrder;
  request.lastOrder = options.lastOrder;
  request.language = options.language;
  request.choice = ChoiceOf(options.blank);
  const LessonDocument document = LessonDocumentOf(catalogue, request);
  // Declared outside the block below because they are still needed once the surface and its
  // context are gone.
  std::vector<std::uint8_t> bytes;
  std::string curves;
  {
    // The block releases the context and then the surface before the bytes are changed further
    // down. The surface is finished inside it, while it still exists, and a failure there is
    // returned.
    const Surface surface = PageSurface(options.format, options.paper, document.title, bytes);
    const Context cr(cairo_create(surface.get()));
    DrawPage(cr.get(), catalogue, options, document, stroker, curves);
    cairo_show_page(cr.get());
    TRY(FinishSurface(surface.get(), "the worksheet"));
  }
  // The curves go into a file that is already complete, each format in its own way; with no curve
  // text the bytes stay as the surface wrote them.
  if (!curves.empty()) {
    if (options.format == SheetFormat::kSvg) {
      TRY(InsertBeforeSvgEnd(bytes, curves));
    } else {
      TRY(AppendCurvesToPdf(bytes, curves));
    }
  }
  return bytes;
}

}  // namespace fractales
