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
#include "export/sheet_libraries.h"
#include "export/sheet_pdf.h"
#include "export/sheet_surface.h"
#include "export/sheet_text.h"
#include "lesson/numbers/lesson_document.h"
#include "lesson/tracing/drawing_bounds.h"
#include "lesson/tracing/unattended_program.h"
#include "program/drawing/full_size_trace.h"

namespace fractales {
namespace {

// Points (1/72 inch).
constexpr double kMargin = 40;
constexpr double kTitleSize = 16;
constexpr double kTextSize = 10;
constexpr double kSmallSize = 8;
constexpr double kTableTextSize = 9;
constexpr double kHeadingTextSize = 7.5;
constexpr double kHeadingRowHeight = 34;
constexpr double kRowHeight = 16;
constexpr double kBlankRowHeight = 24;  // room for handwriting
constexpr double kCellPadding = 4;
constexpr double kGap = 18;
constexpr double kLabelHeight = 16;
constexpr double kBoxPadding = 8;
constexpr double kRuleWidth = 0.5;
constexpr double kCurveWidth = 0.45;
constexpr double kOrderColumnShare = 0.06;
constexpr double kModelRowHeight = 112;  // the base model and the chart
constexpr double kLineSpacing = 1.4;

// The heading's lines centred in its cell, smaller where a line would not fit.
void ShowHeading(cairo_t* cr, const std::string& heading, const Box& cell) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t at; (at = heading.find('\n', from)) != std::string::npos; from = at + 1) {
    lines.push_back(heading.substr(from, at - from));
  }
  lines.push_back(heading.substr(from));
  SetFont(cr, kHeadingTextSize, true);
  double widest = 0;
  for (const std::string& line : lines) widest = std::max(widest, TextWidth(cr, line));
  const double size = std::min(kHeadingTextSize, kHeadingTextSize * (cell.width - 2) / widest);
  SetFont(cr, size, true);
  const double lineHeight = size * 1.15;
  const double firstBaseline = cell.y + (cell.height - lineHeight * static_cast<double>(lines.size())) / 2 + size * 0.9;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    ShowText(cr, lines[i], cell.x + cell.width / 2, firstBaseline + lineHeight * static_cast<double>(i), Align::kCentre);
  }
}

// Returns the table's bottom.
double DrawTable(cairo_t* cr, const LessonDocument& document, double top, double width) {
  const std::size_t count = document.columns.size();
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
    ShowHeading(cr, heading.unit.empty() ? heading.heading : heading.heading + "\n(" + heading.unit + ")", cell);
  }
  SetFont(cr, kTableTextSize);
  const double rowHeight = document.answerKey ? kRowHeight : kBlankRowHeight;
  double y = top + kHeadingRowHeight;
  for (const DocumentRow& row : document.rows) {
    for (std::size_t column = 0; column < count; ++column) {
      const Box cell = cellOf(column, y, rowHeight);
      StrokeBox(cr, cell, kRuleWidth);
      const double baseline = cell.y + cell.height / 2 + kTableTextSize * 0.35;
      const std::string& text = row.cells[column];
      if (column == 0) {
        ShowText(cr, text, cell.x + cell.width / 2, baseline, Align::kCentre);
      } else if (!text.empty() && text != "-") {
        ShowText(cr, text, cell.x + cell.width - kCellPadding, baseline, Align::kRight);
      }
    }
    y += rowHeight;
  }
  return y;
}

// Lines of a phrase from `y` down, wrapped to `width`; returns the last baseline.
double ShowWrapped(cairo_t* cr, const Phrase& phrase, double x, double y, double width, double size, bool bold = false) {
  SetFont(cr, size, bold);
  const std::vector<Phrase> lines = WrappedPhrase(cr, phrase, width, size);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) y += size * kLineSpacing;
    ShowPhrase(cr, lines[i], x, y, size, bold);
  }
  return y;
}

double WrappedHeight(cairo_t* cr, const Phrase& phrase, double width, double size) {
  SetFont(cr, size);
  return static_cast<double>(WrappedPhrase(cr, phrase, width, size).size()) * size * kLineSpacing;
}

// One copy of the base model, its ends level and its outside up.
void DrawBaseModel(cairo_t* cr, const LessonDocument& document, const Box& box) {
  StrokeBox(cr, box, kRuleWidth);
  SetFont(cr, kTextSize);
  ShowText(cr, document.baseModelLabel, box.x + box.width / 2, box.y + kLabelHeight - 4, Align::kCentre);
  if (document.baseModel.size() < 2) return;
  Bounds bounds;
  for (const ModelPointD& point : document.baseModel) bounds.Add(point.x, point.y);
  // A straight model has no height; give it some room all the same.
  const double margin = std::max(bounds.right - bounds.left, bounds.bottom - bounds.top) * 0.1 + 1e-9;
  bounds.Add(bounds.left - margin, bounds.top - margin);
  bounds.Add(bounds.right + margin, bounds.bottom + margin);
  const CurvePlacement placement =
      PlacementIn(bounds, box.x, box.y + kLabelHeight, box.width, box.height - kLabelHeight, kBoxPadding);
  cairo_set_line_width(cr, kCurveWidth * 2);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  for (const ModelPointD& point : document.baseModel) {
    const double x = placement.originX + placement.scale * point.x, y = placement.originY + placement.scale * point.y;
    &point == &document.baseModel.front() ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
  }
  cairo_stroke(cr);
}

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

constexpr double kDashes[] = {3, 2};
constexpr double kDots[] = {1, 2};
constexpr double kMark = 3.6;  // the side of a drawn value's square

void DrawMark(cairo_t* cr, double x, double y) {
  cairo_set_line_width(cr, 0.6);
  cairo_rectangle(cr, x - kMark / 2, y - kMark / 2, kMark, kMark);
  cairo_stroke(cr);
}

void DrawChartPanel(cairo_t* cr, const ChartPanel& panel, const Box& box, int count) {
  constexpr double kLeft = 40, kTop = 14, kBottom = 6, kRight = 6;
  const Box plot{box.x + kLeft, box.y + kTop, box.width - kLeft - kRight, box.height - kTop - kBottom};
  SetFont(cr, kTableTextSize);
  ShowText(cr, panel.title, box.x + box.width / 2, box.y + 9, Align::kCentre);
  StrokeBox(cr, plot, kRuleWidth);
  SetFont(cr, kHeadingTextSize);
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

// The two panels and one legend under them naming every line.
void DrawChart(cairo_t* cr, const GrowthChart& chart, const Box& box) {
  const int count = chart.lastOrder - chart.firstOrder + 1;
  const double half = box.width / 2;
  DrawChartPanel(cr, chart.perimeter, Box{box.x, box.y, half, box.height - kLabelHeight}, count);
  DrawChartPanel(cr, chart.area, Box{box.x + half, box.y, half, box.height - kLabelHeight}, count);
  const double y = box.y + box.height - kLabelHeight / 2;
  SetFont(cr, kHeadingTextSize);
  double x = box.x + 40;
  const auto entry = [&](const std::string& label, const double* dashes, double lineWidth, bool mark) {
    cairo_set_dash(cr, dashes, dashes ? 2 : 0, 0);
    cairo_set_line_width(cr, lineWidth);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + 20, y);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    if (mark) DrawMark(cr, x + 10, y);
    ShowText(cr, label, x + 24, y + 3, Align::kLeft);
    x += 24 + TextWidth(cr, label) + 18;
  };
  entry(chart.exactLabel, nullptr, 1.2, false);
  entry(chart.drawnLabel, kDashes, 0.6, true);
  if (!chart.limitLabel.empty()) entry(chart.limitLabel, kDots, kRuleWidth * 1.5, false);
  cairo_set_line_width(cr, kRuleWidth);
}

// Every order at one scale, so that their sizes compare as on the screen:
// the orders are traced once, their curves written on the way and the
// common bounds gathered, and each is placed in its box afterwards.
void DrawOrders(cairo_t* cr, const FigureCatalogue& catalogue, const WorksheetOptions& options,
                const LessonDocument& document, const Box& area, CurveStroker* stroker, std::string& curves) {
  const auto program = ProgramWithCatalogue(catalogue);
  CurveWriter writer(options.format);
  program->state.traceObserver = &writer;
  // The request's check refuses orders the tracer skips; none is drawn here either.
  for (const int order : document.orders) TraceFullSize(program->state, options.figure, order, order);
  std::size_t length = 0;
  for (const std::string& text : writer.texts) length += text.size() + 256;
  if (!stroker) curves.reserve(length);
  const int count = static_cast<int>(writer.orders.size());
  if (count == 0) return;
  // As many columns as give the largest boxes.
  int columns = 1;
  double best = 0;
  for (int c = 1; c <= count; ++c) {
    const int rows = (count + c - 1) / c;
    const double side = std::min(area.width / c, area.height / rows - kLabelHeight);
    if (side > best) best = side, columns = c;
  }
  const int rows = (count + columns - 1) / columns;
  const double cellWidth = area.width / columns;
  const double side = std::min(cellWidth, area.height / rows - kLabelHeight) - kGap / 2;
  const double cellHeight = side + kLabelHeight + kGap / 2;
  SetFont(cr, kTextSize);
  for (int i = 0; i < count; ++i) {
    const auto index = static_cast<std::size_t>(i);
    const int order = writer.orders[index];
    const double centreX = area.x + cellWidth * (i % columns + 0.5);
    const double top = area.y + cellHeight * (i / columns) + (cellHeight - side - kLabelHeight) / 2;
    const Box box{centreX - side / 2, top, side, side};
    StrokeBox(cr, box, kRuleWidth);
    const CurvePlacement placement = PlacementIn(writer.bounds, box.x, box.y, box.width, box.height, kBoxPadding);
    if (stroker) {
      stroker->StrokeOrder(cr, placement, kCurveWidth, order);
      cairo_set_line_width(cr, kRuleWidth);
    } else if (options.format == SheetFormat::kSvg) {
      AppendSvgCurve(curves, placement, kCurveWidth, writer.texts[index]);
    } else {
      AppendPdfCurve(curves, placement, kCurveWidth, PageSizeOf(options.paper).height, writer.texts[index]);
    }
    std::string().swap(writer.texts[index]);
    SetFont(cr, kTextSize);
    ShowText(cr, document.orderLabel + " " + std::to_string(order), centreX, top + side + kLabelHeight - 4,
             Align::kCentre);
  }
}

// The questions and the key's answers, as lines to show from the top down.
struct QuestionLine {
  Phrase text;
  double size;
  bool bold;
};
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
  const double width = page.width - 2 * kMargin;
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  SetFont(cr, kTextSize, true);
  ShowText(cr, document.heading, kMargin, kMargin, Align::kLeft);
  SetFont(cr, kTextSize);
  ShowText(cr, document.studentName + " ______________________________", page.width - kMargin, kMargin, Align::kRight);
  SetFont(cr, kTitleSize, true);
  // A long title is made smaller to fit the page's width.
  SetFont(cr, std::min(kTitleSize, kTitleSize * width / TextWidth(cr, document.title)), true);
  double y = kMargin + kGap + kTitleSize;
  ShowText(cr, document.title, kMargin, y, Align::kLeft);
  y = ShowWrapped(cr, Phrase(document.description), kMargin, y + kTextSize * 1.6, width, kTextSize);
  y += kTextSize * 0.6;
  for (const DocumentLaw& law : document.laws) {
    y = ShowWrapped(cr, Phrase(law.label + ": ").Add(law.text), kMargin, y + kTextSize * kLineSpacing, width, kTextSize);
  }
  y = DrawTable(cr, document, y + kGap / 2, width);
  y = ShowWrapped(cr, Phrase(document.units), kMargin, y + kSmallSize * 1.5, width, kSmallSize);
  for (const std::string& note : document.notes) {
    y = ShowWrapped(cr, Phrase(document.notesLabel + ": " + note), kMargin, y + kSmallSize * kLineSpacing, width,
                    kSmallSize);
  }
  y += kGap / 2;
  const double modelWidth = width * 0.3;
  DrawBaseModel(cr, document, Box{kMargin, y, modelWidth, kModelRowHeight});
  if (document.chart) {
    DrawChart(cr, *document.chart, Box{kMargin + modelWidth + kGap, y, width - modelWidth - kGap, kModelRowHeight});
  }
  y += kModelRowHeight + kGap / 2;
  const std::vector<QuestionLine> questions = QuestionLines(document);
  double questionsHeight = kGap / 2;
  for (const QuestionLine& line : questions) questionsHeight += WrappedHeight(cr, line.text, width, line.size);
  const double questionsTop = page.height - kMargin - questionsHeight;
  DrawOrders(cr, catalogue, options, document, Box{kMargin, y, width, questionsTop - y}, stroker, curves);
  y = questionsTop;
  for (const QuestionLine& line : questions) {
    y = ShowWrapped(cr, line.text, kMargin, y + line.size * kLineSpacing, width, line.size, line.bold);
  }
}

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

PageSize PageSizeOf(Paper paper) {
  // A4 is 210 x 297 mm; letter 8.5 x 11 inches.
  constexpr double kPointsPerMillimetre = 72 / 25.4;
  if (paper == Paper::kLetter) return {8.5 * 72, 11 * 72};
  return {210 * kPointsPerMillimetre, 297 * kPointsPerMillimetre};
}

Checked<Bytes> EncodeWorksheet(const FigureCatalogue& catalogue, const WorksheetOptions& options,
                               CurveStroker* stroker) {
  TRY(CheckDrawingBounds(catalogue, options.figure, options.firstOrder, options.lastOrder));
  TRY(LoadSheetLibraries());
  DocumentRequest request;
  request.figure = options.figure;
  request.firstOrder = options.firstOrder;
  request.lastOrder = options.lastOrder;
  request.language = options.language;
  request.choice = ChoiceOf(options.blank);
  const LessonDocument document = LessonDocumentOf(catalogue, request);
  std::vector<std::uint8_t> bytes;
  std::string curves;
  {
    const Surface surface = PageSurface(options.format, options.paper, document.title, bytes);
    const Context cr(cairo_create(surface.get()));
    DrawPage(cr.get(), catalogue, options, document, stroker, curves);
    cairo_show_page(cr.get());
    TRY(FinishSurface(surface.get(), "the worksheet"));
  }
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
