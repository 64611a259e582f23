#include "export/worksheet.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <new>
#include <optional>
#include <string_view>

#include "base/text.h"
#include "export/sheet_libraries.h"
#include "export/sheet_font.h"
#include "lesson/design/figure_design.h"
#include "lesson/numbers/figure_numbers.h"
#include "lesson/numbers/growth_chart.h"
#include "lesson/numbers/lesson_words.h"
#include "lesson/numbers/numbers_table.h"
#include "lesson/tracing/unattended_program.h"
#include "program/drawing/full_size_trace.h"
#include "program/drawing/trace_observer.h"
#include "program/drawing/turtle.h"

namespace fractales {
namespace {

// Points (1/72 inch).
constexpr double kMargin = 40;
constexpr double kTitleSize = 16;
constexpr double kTextSize = 10;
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
constexpr std::array<double, kOrderCellCount> kColumnShares{0.06, 0.09, 0.09, 0.10, 0.11, 0.09, 0.09, 0.10, 0.12, 0.15};
constexpr double kModelRowHeight = 120;  // the base model and the chart
constexpr double kQuestionLineHeight = 14;

std::string Title(const LessonWords& words, const FigureNumbers& numbers) {
  const std::string described =
      Filled(words.onEachSide, {PolygonName(words, numbers.sides), std::to_string(numbers.baseSegments)});
  const std::string name = numbers.builtIn ? FigureName(words, numbers.figure, true, 0, 0) : described;
  return std::string(words.sheetFigure) + " " + std::to_string(numbers.figure) + ": " + name;
}

// What a named figure is, under its title.
std::string Subtitle(const LessonWords& words, const FigureNumbers& numbers) {
  if (!numbers.builtIn) return {};
  std::string described =
      Filled(words.onEachSide, {PolygonName(words, numbers.sides), std::to_string(numbers.baseSegments)});
  if (!described.empty() && described[0] >= 'a' && described[0] <= 'z') described[0] = static_cast<char>(described[0] - 'a' + 'A');
  return described + ".";
}

// Called from within cairo, which no exception may cross: short of memory,
// cairo is told so and says it when the page is finished.
cairo_status_t AppendToBytes(void* closure, const unsigned char* data, unsigned int length) {
  auto* bytes = static_cast<std::vector<std::uint8_t>*>(closure);
  try {
    bytes->insert(bytes->end(), data, data + length);
  } catch (const std::bad_alloc&) {
    return CAIRO_STATUS_NO_MEMORY;
  }
  return CAIRO_STATUS_SUCCESS;
}

struct SurfaceDeleter {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDeleter {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

Surface PageSurface(const WorksheetOptions& options, const std::string& title, std::vector<std::uint8_t>& bytes) {
  const PageSize page = PageSizeOf(options.paper);
  if (options.format == SheetFormat::kSvg) {
    Surface surface(cairo_svg_surface_create_for_stream(AppendToBytes, &bytes, page.width, page.height));
    cairo_svg_surface_restrict_to_version(surface.get(), CAIRO_SVG_VERSION_1_1);
    cairo_svg_surface_set_document_unit(surface.get(), CAIRO_SVG_UNIT_PT);
    return surface;
  }
  Surface surface(cairo_pdf_surface_create_for_stream(AppendToBytes, &bytes, page.width, page.height));
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, title.c_str());
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "fractales");
  return surface;
}

void SetFont(cairo_t* cr, double size, bool bold = false) {
  cairo_select_font_face(cr, kSheetFont, CAIRO_FONT_SLANT_NORMAL, bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
}

double TextWidth(cairo_t* cr, const std::string& text) {
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  return extents.x_advance;
}

enum class Align { kLeft, kCentre, kRight };

// `x` is the left edge, the centre or the right edge; `y` the baseline.
void ShowText(cairo_t* cr, const std::string& text, double x, double y, Align align) {
  const double width = TextWidth(cr, text);
  const double left = align == Align::kLeft ? x : align == Align::kCentre ? x - width / 2 : x - width;
  cairo_move_to(cr, left, y);
  cairo_show_text(cr, text.c_str());
}

struct Box {
  double x = 0, y = 0, width = 0, height = 0;
};

void StrokeBox(cairo_t* cr, const Box& box) {
  cairo_set_line_width(cr, kRuleWidth);
  cairo_rectangle(cr, box.x, box.y, box.width, box.height);
  cairo_stroke(cr);
}

// The heading's lines centred in its cell, smaller where a line would not fit.
void ShowHeading(cairo_t* cr, const std::string& heading, const Box& cell) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t at; (at = heading.find('\n', from)) != std::string::npos; from = at + 1) {
    lines.push_back(heading.substr(from, at - from));
  }
  lines.push_back(heading.substr(from));
  double widest = 0;
  for (const std::string& line : lines) widest = std::max(widest, TextWidth(cr, line));
  const double size = std::min(kHeadingTextSize, kHeadingTextSize * (cell.width - 2) / widest);
  SetFont(cr, size, true);
  const double lineHeight = size * 1.15;
  const double firstBaseline = cell.y + (cell.height - lineHeight * static_cast<double>(lines.size())) / 2 + size * 0.9;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    ShowText(cr, lines[i], cell.x + cell.width / 2, firstBaseline + lineHeight * static_cast<double>(i), Align::kCentre);
  }
  SetFont(cr, kHeadingTextSize, true);
}

// The heading with its unit on a line of its own.
std::string HeadingOf(const NumberColumn& column, Language language) {
  std::string heading(HeadingWords(column, language));
  if (column.unit[0] != '\0') heading += std::string("\n(") + column.unit + ")";
  return heading;
}

bool IsLengthColumn(std::size_t column) {
  const std::string key = kNumberColumns[column].key;
  return key == "segment_length" || key == "exact_segment_length";
}

// Whether a blank sheet shows this cell: the first row, and the lengths if asked.
bool ShownOnBlank(BlankSheet blank, bool firstRow, std::size_t column) {
  if (blank == BlankSheet::kNone) return true;
  return firstRow || (blank == BlankSheet::kLengths && IsLengthColumn(column));
}

// Returns the table's bottom.
double DrawTable(cairo_t* cr, const WorksheetOptions& options, const FigureNumbers& numbers, double top, double width) {
  std::array<double, kOrderCellCount> left{};
  for (std::size_t i = 1; i < left.size(); ++i) left[i] = left[i - 1] + kColumnShares[i - 1] * width;
  const auto cellOf = [&](std::size_t column, double y, double height) {
    const double right = column + 1 < left.size() ? left[column + 1] : width;
    return Box{kMargin + left[column], y, right - left[column], height};
  };
  SetFont(cr, kHeadingTextSize, true);
  for (std::size_t column = 0; column < left.size(); ++column) {
    const Box cell = cellOf(column, top, kHeadingRowHeight);
    StrokeBox(cr, cell);
    ShowHeading(cr, HeadingOf(kNumberColumns[column], options.language), cell);
  }
  SetFont(cr, kTableTextSize);
  const bool blank = options.blank != BlankSheet::kNone;
  const double rowHeight = blank ? kBlankRowHeight : kRowHeight;
  double y = top + kHeadingRowHeight;
  for (int order = options.firstOrder; order <= options.lastOrder; ++order, y += rowHeight) {
    const auto cells = OrderCells(numbers.orders[static_cast<std::size_t>(order - 1)]);
    for (std::size_t column = 0; column < cells.size(); ++column) {
      const Box cell = cellOf(column, y, rowHeight);
      StrokeBox(cr, cell);
      const double baseline = cell.y + cell.height / 2 + kTableTextSize * 0.35;
      if (column == 0) {
        ShowText(cr, cells[0], cell.x + cell.width / 2, baseline, Align::kCentre);
      } else if (ShownOnBlank(options.blank, order == options.firstOrder, column) && cells[column] != "-") {
        ShowText(cr, Localised(cells[column], options.language), cell.x + cell.width - kCellPadding, baseline,
                 Align::kRight);
      }
    }
  }
  return y;
}

std::string DimensionLine(const LessonWords& words, const FigureNumbers& numbers, const WorksheetOptions& options) {
  if (options.blank != BlankSheet::kNone) return std::string(words.dimension) + ":  log ____ / log ____ = ________";
  return std::string(words.dimension) + ":  " + numbers.dimensionFormula + " = " +
         Localised(DimensionText(numbers.dimension), options.language);
}

// The laws and the general terms; on a blank sheet, the places for them.
std::vector<std::string> LawLines(const LessonWords& words, const FigureNumbers& numbers,
                                  const WorksheetOptions& options) {
  if (options.blank != BlankSheet::kNone) {
    return {Filled(words.perimeterFactor, {"____"}) + ".", "N = ________    P = ________    A = ________"};
  }
  std::vector<std::string> lines{
      Filled(words.perimeterFactor, {Localised(PerimeterFactorText(numbers), options.language)}) + ".",
      Localised(AreaLimitText(numbers, options.language), options.language) + "."};
  std::string terms = "N = " + numbers.segmentsTerm + "    P = " + numbers.perimeterTerm;
  if (!numbers.areaTerm.empty()) terms += "    A = " + numbers.areaTerm;
  lines.push_back(terms);
  return lines;
}

struct Bounds {
  double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
  void Add(const PointF& point) {
    left = std::min(left, static_cast<double>(point.x));
    right = std::max(right, static_cast<double>(point.x));
    top = std::min(top, static_cast<double>(point.y));
    bottom = std::max(bottom, static_cast<double>(point.y));
  }
};

// As many columns as give the largest boxes.
int BestColumnCount(int boxes, double width, double height) {
  int best = 1;
  double bestSide = 0;
  for (int columns = 1; columns <= boxes; ++columns) {
    const int rows = (boxes + columns - 1) / columns;
    const double side = std::min(width / columns, height / rows - kLabelHeight);
    if (side > bestSide) {
      bestSide = side;
      best = columns;
    }
  }
  return best;
}

// Where a point of the screen lands in a box: the bounds centred and as large as the box allows.
struct Placement {
  double scale = 1, originX = 0, originY = 0;

  Placement(const Bounds& bounds, const Box& box)
      : scale(std::min((box.width - 2 * kBoxPadding) / (bounds.right - bounds.left),
                       (box.height - 2 * kBoxPadding) / (bounds.bottom - bounds.top))),
        originX(box.x + box.width / 2 - scale * (bounds.left + bounds.right) / 2),
        originY(box.y + box.height / 2 - scale * (bounds.top + bounds.bottom) / 2) {}
  double X(float x) const { return originX + scale * x; }
  double Y(float y) const { return originY + scale * y; }
};

// A walk stroked as it comes, a point at a time, in strokes of at most
// `segmentsPerStroke` segments. cairo works out the outline of every stroke
// to find what it covers, and holds that outline whole: one stroke of an
// order's 100,000 segments took it some 25 MB. Each stroke after the first
// starts again one segment back, so that the segment where two meet is drawn
// by both with its round join at either end, as one stroke would have it.
class WalkStroker {
 public:
  WalkStroker(cairo_t* cr, const Placement& placement, std::size_t segmentsPerStroke)
      : cr_(cr), placement_(placement), segmentsPerStroke_(std::max<std::size_t>(segmentsPerStroke, 1)) {
    cairo_set_line_width(cr_, kCurveWidth);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
  }
  void Start(const PointF& point) {
    last_ = point;
    cairo_move_to(cr_, placement_.X(point.x), placement_.Y(point.y));
    segments_ = 0;
  }
  void Add(const PointF& point) {
    if (segments_ == segmentsPerStroke_) {
      cairo_stroke(cr_);
      cairo_move_to(cr_, placement_.X(before_.x), placement_.Y(before_.y));
      cairo_line_to(cr_, placement_.X(last_.x), placement_.Y(last_.y));
      segments_ = 1;
    }
    before_ = last_;
    last_ = point;
    cairo_line_to(cr_, placement_.X(point.x), placement_.Y(point.y));
    ++segments_;
  }
  void Finish() { cairo_stroke(cr_); }

 private:
  cairo_t* cr_;
  Placement placement_;
  std::size_t segmentsPerStroke_;
  std::size_t segments_ = 0;
  PointF before_, last_;
};

std::string SvgNumber(double value) {
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%.9g", value);
  return text.data();
}

// A point of the walk in whole thousandths of a screen pixel: far finer
// than a print's dot at any box size, and whole numbers are shorter to
// write and to compress than the floats' own digits.
inline constexpr double kPointUnits = 1000;
void AppendPointUnits(std::string& out, float value) {
  const double units = static_cast<double>(value) * kPointUnits;
  // No walk goes that far (two million segments of at most 32767 pixels);
  // were one to, its units are written whole in a double's fixed form,
  // which neither PDF nor SVG minds.
  if (!(std::fabs(units) < 1e18)) {
    std::array<char, 400> text{};
    const auto result = std::to_chars(text.data(), text.data() + text.size(), units, std::chars_format::fixed, 0);
    out.append(text.data(), result.ptr);
    return;
  }
  char text[24];
  const auto result = std::to_chars(text, text + sizeof text, std::llround(units));
  out.append(text, result.ptr);
}

// The SVG sheet's curves are written here, not by cairo, which prints every
// coordinate through printf in points; here each point is the walk's own,
// in thousandths of the screen's pixels, and the polyline's transform places
// it in its box.
void AppendSvgPoint(std::string& points, const PointF& point, bool first) {
  if (!first) points += ' ';
  AppendPointUnits(points, point.x);
  points += ',';
  AppendPointUnits(points, point.y);
}

void AppendSvgPolyline(std::string& svg, const Placement& placement, const std::string& points) {
  const std::string scale = SvgNumber(placement.scale / kPointUnits);
  svg += "<polyline fill=\"none\" stroke=\"#000\" stroke-linejoin=\"round\" stroke-width=\"" +
         SvgNumber(kCurveWidth * kPointUnits / placement.scale) + "\" transform=\"matrix(" + scale + " 0 0 " + scale +
         " " + SvgNumber(placement.originX) + " " + SvgNumber(placement.originY) + ")\" points=\"";
  svg += points;
  svg += "\"/>\n";
}

// A number of a PDF's content: fixed, never with an exponent (PDF has
// none), in the fewest digits that read back the same.
template <typename Number>
void AppendPdfNumber(std::string& out, Number value) {
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
  out.append(text, result.ptr);
}

// The PDF sheet's curves are written here, not by cairo, for the same
// reason as the SVG's: cairo prints every coordinate through printf and
// compresses at its own pace. Each order is one path of the walk's own
// points, placed in its box by its own `cm`, in a content stream of its own
// appended to the page's (`AppendCurvesToPdf`). Streams of one page share
// their graphics state, so each order sets all its stroke relies on, inside
// `q`/`Q`. The stroke is cairo's curve's: `kCurveWidth`, round joins, butt
// caps, no dashes, black.
void AppendPdfPoint(std::string& path, const PointF& point, bool first) {
  AppendPointUnits(path, point.x);
  path += ' ';
  AppendPointUnits(path, point.y);
  path += first ? " m\n" : " l\n";
}

void AppendPdfCurve(std::string& content, const Placement& placement, double pageHeight, const std::string& path) {
  // cairo's page runs down from its top; the PDF's up from its bottom.
  content += "q ";
  AppendPdfNumber(content, placement.scale / kPointUnits);
  content += " 0 0 ";
  AppendPdfNumber(content, -placement.scale / kPointUnits);
  content += ' ';
  AppendPdfNumber(content, placement.originX);
  content += ' ';
  AppendPdfNumber(content, pageHeight - placement.originY);
  content += " cm ";
  AppendPdfNumber(content, kCurveWidth * kPointUnits / placement.scale);
  content += " w 1 j 0 J [] 0 d 0 G\n";
  content += path;
  content += "S Q\n";
}

void DrawWalk(cairo_t* cr, const std::vector<PointF>& points, const Bounds& bounds, const Box& box) {
  WalkStroker stroker(cr, Placement(bounds, box), points.size());
  stroker.Start(points.front());
  for (std::size_t i = 1; i < points.size(); ++i) stroker.Add(points[i]);
  stroker.Finish();
}

// The tracer's walk of each order, watched as it goes: nothing of it is kept.
class BoundsWatcher final : public TraceObserver {
 public:
  void OrderStarted(int order, const Turtle& turtle) override {
    orders.push_back(order);
    bounds.Add(PointF{turtle.x, turtle.y});
  }
  void SegmentDrawn(const Turtle& turtle) override { bounds.Add(PointF{turtle.x, turtle.y}); }

  Bounds bounds;
  std::vector<int> orders;  // those the tracer drew
};

// Each order's points written as the tracer walks it, in units that need no
// placement, so that one walk gives both the common bounds and the text.
class WritingWatcher final : public TraceObserver {
 public:
  explicit WritingWatcher(SheetFormat format) : format_(format) {}
  void OrderStarted(int order, const Turtle& turtle) override {
    orders.push_back(order);
    texts.emplace_back();
    Write(PointF{turtle.x, turtle.y}, true);
  }
  void SegmentDrawn(const Turtle& turtle) override { Write(PointF{turtle.x, turtle.y}, false); }

  Bounds bounds;
  std::vector<int> orders;         // those the tracer drew
  std::vector<std::string> texts;  // an SVG's points or a PDF's path, an order each

 private:
  void Write(const PointF& point, bool first) {
    bounds.Add(point);
    if (format_ == SheetFormat::kSvg) {
      AppendSvgPoint(texts.back(), point, first);
    } else {
      AppendPdfPoint(texts.back(), point, first);
    }
  }

  SheetFormat format_;
};

class StrokingWatcher final : public TraceObserver {
 public:
  explicit StrokingWatcher(WalkStroker& stroker) : stroker_(stroker) {}
  void OrderStarted(int, const Turtle& turtle) override { stroker_.Start(PointF{turtle.x, turtle.y}); }
  void SegmentDrawn(const Turtle& turtle) override { stroker_.Add(PointF{turtle.x, turtle.y}); }

 private:
  WalkStroker& stroker_;
};

// Every order at one scale, so that their sizes compare as on the screen.
// cairo's curves need the common bounds before the first point, so the
// orders are traced for them, then again, each into its box; written curves
// (an SVG's elements or a PDF's content, into `curves`) are traced once and
// placed afterwards.
void DrawOrders(cairo_t* cr, const FigureCatalogue& catalogue, const WorksheetOptions& options, const Box& area,
                std::string& curves) {
  const auto program = ProgramWithCatalogue(catalogue);
  const bool written = !options.curvesByCairo;
  BoundsWatcher bounding;
  WritingWatcher writing(options.format);
  program->state.traceObserver = written ? static_cast<TraceObserver*>(&writing) : &bounding;
  // The request's check refuses orders the tracer skips; none is drawn here either.
  for (int order = options.firstOrder; order <= options.lastOrder; ++order) {
    TraceFullSize(program->state, options.figure, order, order);
  }
  const Bounds& bounds = written ? writing.bounds : bounding.bounds;
  const std::vector<int>& orders = written ? writing.orders : bounding.orders;
  if (written) {
    std::size_t length = 0;
    for (const std::string& text : writing.texts) length += text.size() + 256;
    curves.reserve(length);
  }
  const int count = static_cast<int>(orders.size());
  const int columns = BestColumnCount(count, area.width, area.height);
  const int rows = (count + columns - 1) / columns;
  const double cellWidth = area.width / columns;
  const double side = std::min(cellWidth, area.height / rows - kLabelHeight) - kGap / 2;
  // The boxes from the top down; what is left is at the bottom of the page.
  const double cellHeight = side + kLabelHeight + kGap / 2;
  SetFont(cr, kTextSize);
  for (int i = 0; i < count; ++i) {
    const auto index = static_cast<std::size_t>(i);
    const int order = orders[index];
    const double centreX = area.x + cellWidth * (i % columns + 0.5);
    const double top = area.y + cellHeight * (i / columns) + (cellHeight - side - kLabelHeight) / 2;
    const Box box{centreX - side / 2, top, side, side};
    StrokeBox(cr, box);
    const Placement placement(bounds, box);
    if (!written) {
      WalkStroker stroker(cr, placement, options.segmentsPerStroke);
      StrokingWatcher stroking(stroker);
      program->state.traceObserver = &stroking;
      TraceFullSize(program->state, options.figure, order, order);
      stroker.Finish();
    } else if (options.format == SheetFormat::kSvg) {
      AppendSvgPolyline(curves, placement, writing.texts[index]);
    } else {
      AppendPdfCurve(curves, placement, PageSizeOf(options.paper).height, writing.texts[index]);
    }
    if (written) std::string().swap(writing.texts[index]);
    const std::string label = std::string(WordsOf(options.language).orderLabel) + " " + std::to_string(order);
    ShowText(cr, label, centreX, top + side + kLabelHeight - 4, Align::kCentre);
  }
}

// One copy of the base model, its ends level, as the tracer draws it on a
// side going right, turned over so that what stands out of the side points up.
void DrawBaseModel(cairo_t* cr, const Figure& figure, const LessonWords& words, const Box& box) {
  const std::vector<ModelPoint> model = BaseModelPoints(figure);
  std::vector<PointF> points;
  Bounds bounds;
  for (const ModelPoint& point : model) {
    points.push_back(PointF{static_cast<float>(point.x), static_cast<float>(-point.y)});
    bounds.Add(points.back());
  }
  // A straight model has no height; give it some room all the same.
  const double margin = std::max(bounds.right - bounds.left, bounds.bottom - bounds.top) * 0.1 + 1e-9;
  bounds.Add(PointF{static_cast<float>(bounds.left - margin), static_cast<float>(bounds.top - margin)});
  bounds.Add(PointF{static_cast<float>(bounds.right + margin), static_cast<float>(bounds.bottom + margin)});
  StrokeBox(cr, box);
  const Box inside{box.x, box.y + kLabelHeight, box.width, box.height - kLabelHeight};
  DrawWalk(cr, points, bounds, inside);
  SetFont(cr, kTextSize);
  ShowText(cr, words.baseModel, box.x + box.width / 2, box.y + kLabelHeight - 4, Align::kCentre);
}

void DrawPolyline(cairo_t* cr, const std::vector<double>& heights, const Box& plot, int count) {
  for (std::size_t i = 0; i < heights.size(); ++i) {
    const double x = plot.x + (count > 1 ? plot.width * static_cast<double>(i) / (count - 1) : plot.width / 2);
    const double y = plot.y + plot.height * (1 - heights[i]);
    if (i == 0) {
      cairo_move_to(cr, x, y);
    } else {
      cairo_line_to(cr, x, y);
    }
  }
  cairo_stroke(cr);
}

void DrawChartPanel(cairo_t* cr, const ChartPanel& panel, const Box& box, int count) {
  constexpr double kLeft = 34, kTop = 14, kBottom = 6, kRight = 6;
  const Box plot{box.x + kLeft, box.y + kTop, box.width - kLeft - kRight, box.height - kTop - kBottom};
  SetFont(cr, kTableTextSize);
  ShowText(cr, panel.title, box.x + box.width / 2, box.y + 9, Align::kCentre);
  StrokeBox(cr, plot);
  SetFont(cr, kHeadingTextSize);
  ShowText(cr, panel.highLabel, plot.x - 3, plot.y + kHeadingTextSize, Align::kRight);
  ShowText(cr, panel.lowLabel, plot.x - 3, plot.y + plot.height, Align::kRight);
  if (panel.limit) {
    const double dots[] = {1, 2};
    cairo_set_dash(cr, dots, 2, 0);
    const double y = plot.y + plot.height * (1 - *panel.limit);
    cairo_move_to(cr, plot.x, y);
    cairo_line_to(cr, plot.x + plot.width, y);
    cairo_stroke(cr);
  }
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_set_line_width(cr, 1.2);
  DrawPolyline(cr, panel.exact, plot, count);
  const double dashes[] = {3, 2};
  cairo_set_dash(cr, dashes, 2, 0);
  cairo_set_line_width(cr, 0.6);
  DrawPolyline(cr, panel.drawn, plot, count);
  cairo_set_dash(cr, nullptr, 0, 0);
}

void DrawChart(cairo_t* cr, const GrowthChart& chart, const Box& box) {
  const int count = chart.lastOrder - chart.firstOrder + 1;
  const double legend = kLabelHeight;
  const double half = box.width / 2;
  DrawChartPanel(cr, chart.perimeter, Box{box.x, box.y, half, box.height - legend}, count);
  DrawChartPanel(cr, chart.area, Box{box.x + half, box.y, half, box.height - legend}, count);
  const double y = box.y + box.height - legend / 2;
  cairo_set_line_width(cr, 1.2);
  cairo_move_to(cr, box.x + 34, y);
  cairo_line_to(cr, box.x + 54, y);
  cairo_stroke(cr);
  const double dashes[] = {3, 2};
  cairo_set_dash(cr, dashes, 2, 0);
  cairo_set_line_width(cr, 0.6);
  cairo_move_to(cr, box.x + half + 34, y);
  cairo_line_to(cr, box.x + half + 54, y);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_set_line_width(cr, kRuleWidth);
  SetFont(cr, kHeadingTextSize);
  ShowText(cr, chart.exactLabel, box.x + 58, y + 3, Align::kLeft);
  ShowText(cr, chart.drawnLabel, box.x + half + 58, y + 3, Align::kLeft);
}

// Returns the height the questions take at the bottom of the page.
double QuestionsHeight(const LessonWords& words) {
  return kGap + kQuestionLineHeight * static_cast<double>(words.questions.size() + 1);
}

void DrawQuestions(cairo_t* cr, const LessonWords& words, double top) {
  SetFont(cr, kTextSize, true);
  double y = top + kQuestionLineHeight;
  ShowText(cr, words.questionsHeading, kMargin, y, Align::kLeft);
  SetFont(cr, kTextSize);
  for (const char* question : words.questions) {
    y += kQuestionLineHeight;
    ShowText(cr, question, kMargin, y, Align::kLeft);
  }
}

void DrawPage(cairo_t* cr, const FigureCatalogue& catalogue, const WorksheetOptions& options,
              const FigureNumbers& numbers, std::string& curves) {
  const PageSize page = PageSizeOf(options.paper);
  const LessonWords& words = WordsOf(options.language);
  const double width = page.width - 2 * kMargin;
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  SetFont(cr, kTextSize, true);
  ShowText(cr, options.blank == BlankSheet::kNone ? words.answerKey : words.exercise, kMargin, kMargin, Align::kLeft);
  SetFont(cr, kTextSize);
  ShowText(cr, std::string(words.studentName) + " ______________________________", page.width - kMargin, kMargin,
           Align::kRight);
  const std::string title = Title(words, numbers);
  SetFont(cr, kTitleSize, true);
  // A long title is made smaller to fit the page's width.
  SetFont(cr, std::min(kTitleSize, kTitleSize * width / TextWidth(cr, title)), true);
  double y = kMargin + kGap + kTitleSize;
  ShowText(cr, title, kMargin, y, Align::kLeft);
  SetFont(cr, kTextSize);
  const std::string subtitle = Subtitle(words, numbers);
  if (!subtitle.empty()) {
    y += kTextSize * 1.5;
    ShowText(cr, subtitle, kMargin, y, Align::kLeft);
  }
  y += kGap;
  ShowText(cr, DimensionLine(words, numbers, options), kMargin, y, Align::kLeft);
  for (const std::string& line : LawLines(words, numbers, options)) {
    y += kTextSize * 1.5;
    ShowText(cr, line, kMargin, y, Align::kLeft);
  }
  y = DrawTable(cr, options, numbers, y + kGap / 2, width);
  SetFont(cr, kTableTextSize * 0.9);
  y += kTableTextSize * 1.4;
  ShowText(cr, words.units, kMargin, y, Align::kLeft);
  y += kGap / 2;
  const double modelWidth = width * 0.3;
  DrawBaseModel(cr, catalogue.figures[static_cast<std::size_t>(options.figure)], words,
                Box{kMargin, y, modelWidth, kModelRowHeight});
  if (options.blank == BlankSheet::kNone) {
    DrawChart(cr, GrowthChartOf(numbers, options.language),
              Box{kMargin + modelWidth + kGap, y, width - modelWidth - kGap, kModelRowHeight});
  }
  y += kModelRowHeight + kGap;
  const double questions = QuestionsHeight(words);
  DrawOrders(cr, catalogue, options, Box{kMargin, y, width, page.height - kMargin - questions - y}, curves);
  DrawQuestions(cr, words, page.height - kMargin - questions + kGap / 2);
}

// Into the page's own group of elements, at its end, so drawn last.
Checked<void> InsertBeforeSvgEnd(std::vector<std::uint8_t>& svg, const std::string& elements) {
  constexpr std::string_view kEnd = "</svg>";
  const auto end = std::find_end(svg.begin(), svg.end(), kEnd.begin(), kEnd.end());
  if (end == svg.end()) return Failed("the worksheet could not be drawn: cairo's SVG has no end tag");
  const auto at = end - svg.begin();
  svg.reserve(svg.size() + elements.size());
  svg.insert(svg.begin() + at, elements.begin(), elements.end());
  return {};
}

std::string_view TextOf(const std::vector<std::uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The whole number after the last `key` in `text` (the keys that matter here
// are followed by a space or a line's end, then the number).
std::optional<std::uint64_t> NumberAfterLast(std::string_view text, std::string_view key) {
  const std::size_t at = text.rfind(key);
  if (at == std::string_view::npos) return std::nullopt;
  std::size_t from = at + key.size();
  while (from < text.size() && (text[from] == ' ' || text[from] == '\r' || text[from] == '\n')) ++from;
  std::uint64_t number = 0;
  const auto result = std::from_chars(text.data() + from, text.data() + text.size(), number);
  if (result.ec != std::errc() || result.ptr == text.data() + from) return std::nullopt;
  return number;
}

// "N 0 R" after the last `key` of the trailer.
std::optional<std::string> ReferenceAfter(std::string_view trailer, std::string_view key) {
  const std::size_t at = trailer.find(key);
  if (at == std::string_view::npos) return std::nullopt;
  const std::size_t from = trailer.find_first_not_of(' ', at + key.size());
  const std::size_t end = trailer.find('R', from);
  if (from == std::string_view::npos || end == std::string_view::npos) return std::nullopt;
  return std::string(trailer.substr(from, end + 1 - from));
}

// What an update of cairo's PDF needs of it: its one page object, number and
// dictionary, and its trailer's entries.
struct CairoPdf {
  std::uint64_t pageObject = 0;
  std::string pageDictionary;
  std::size_t contentsAt = 0, contentsLength = 0;  // "/Contents N 0 R" in the dictionary
  std::string contents;                            // its "N 0 R"
  std::uint64_t size = 0, startXref = 0;
  std::string root, info;
};

Checked<CairoPdf> ReadCairoPdf(std::string_view pdf) {
  const auto refused = [](const char* what) {
    return Failed(std::string("the worksheet could not be drawn: cairo's PDF has no ") + what);
  };
  CairoPdf read;
  constexpr std::string_view kPage = "/Type /Page";
  std::size_t page = pdf.find(kPage);
  while (page != std::string_view::npos && pdf.substr(page + kPage.size(), 1) == "s") page = pdf.find(kPage, page + 1);
  if (page == std::string_view::npos) return refused("page object");
  const std::size_t object = pdf.rfind(" 0 obj", page);
  const std::size_t dictionary = pdf.rfind("<<", page);
  const std::size_t end = pdf.find("endobj", page);
  if (object == std::string_view::npos || dictionary == std::string_view::npos || end == std::string_view::npos ||
      dictionary < object) {
    return refused("page object");
  }
  std::size_t number = object;
  while (number > 0 && pdf[number - 1] >= '0' && pdf[number - 1] <= '9') --number;
  const auto result = std::from_chars(pdf.data() + number, pdf.data() + object, read.pageObject);
  if (result.ec != std::errc() || number == object) return refused("page object");
  const std::size_t dictionaryEnd = pdf.rfind(">>", end);
  read.pageDictionary = std::string(pdf.substr(dictionary, dictionaryEnd + 2 - dictionary));
  constexpr std::string_view kContents = "/Contents ";
  read.contentsAt = read.pageDictionary.find(kContents);
  const std::size_t contentsEnd = read.pageDictionary.find('R', read.contentsAt);
  if (read.contentsAt == std::string::npos || contentsEnd == std::string::npos) return refused("page contents");
  read.contentsLength = contentsEnd + 1 - read.contentsAt;
  read.contents = read.pageDictionary.substr(read.contentsAt + kContents.size(), read.contentsLength - kContents.size());
  const std::size_t trailer = pdf.rfind("trailer");
  if (trailer == std::string_view::npos) return refused("trailer");
  const std::string_view trailerText = pdf.substr(trailer);
  const auto size = NumberAfterLast(trailerText, "/Size");
  const auto startXref = NumberAfterLast(trailerText, "startxref");
  const auto root = ReferenceAfter(trailerText, "/Root");
  if (!size || !startXref || !root) return refused("trailer");
  read.size = *size;
  read.startXref = *startXref;
  read.root = *root;
  read.info = ReferenceAfter(trailerText, "/Info").value_or("");
  return read;
}

std::string XrefEntry(std::size_t offset) {
  char entry[32];
  std::snprintf(entry, sizeof entry, "%010zu 00000 n\r\n", offset);
  return entry;
}

void AppendText(std::vector<std::uint8_t>& pdf, std::string_view text) { pdf.insert(pdf.end(), text.begin(), text.end()); }

// A compressed stream object of `parts` one after the other, compressed into
// `pdf` itself: the curves' content is some 2 MB, and a copy of it or of its
// compressed bytes cost a tenth of the sheet's time.
void AppendCompressedStream(std::vector<std::uint8_t>& pdf, std::uint64_t number,
                            std::initializer_list<std::string_view> parts) {
  std::size_t length = 0;
  for (const std::string_view part : parts) length += part.size();
  z_stream zlib{};
  // Level 1: the curves' numbers compress nearly as well as at zlib's default, in a fraction of the time.
  if (deflateInit(&zlib, Z_BEST_SPEED) != Z_OK) throw std::bad_alloc();
  const std::size_t room = deflateBound(&zlib, static_cast<uLong>(length));
  // The stream's length comes before it: its bytes go after room enough for
  // the dictionary, which is moved up to them once the length is known.
  constexpr std::size_t kDictionaryRoom = 96;
  constexpr std::string_view kTail = "\nendstream\nendobj\n";
  pdf.reserve(pdf.size() + kDictionaryRoom + room + kTail.size());
  const std::size_t objectAt = pdf.size();
  pdf.resize(objectAt + kDictionaryRoom + room);
  zlib.next_out = pdf.data() + objectAt + kDictionaryRoom;
  zlib.avail_out = static_cast<uInt>(room);
  std::size_t left = parts.size();
  int result = Z_OK;
  for (const std::string_view part : parts) {
    zlib.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(part.data()));
    zlib.avail_in = static_cast<uInt>(part.size());
    result = deflate(&zlib, --left == 0 ? Z_FINISH : Z_NO_FLUSH);
  }
  const std::size_t compressed = zlib.total_out;
  deflateEnd(&zlib);
  // With deflateBound's room, only memory runs short.
  if (result != Z_STREAM_END) throw std::bad_alloc();
  pdf.resize(objectAt + kDictionaryRoom + compressed);
  const std::string dictionary = std::to_string(number) + " 0 obj\n<< /Length " + std::to_string(compressed) +
                                 " /Filter /FlateDecode >>\nstream\n";
  const auto at = pdf.begin() + static_cast<std::ptrdiff_t>(objectAt);
  std::copy(dictionary.begin(), dictionary.end(), at);
  pdf.erase(at + static_cast<std::ptrdiff_t>(dictionary.size()), at + static_cast<std::ptrdiff_t>(kDictionaryRoom));
  AppendText(pdf, kTail);
}

// The curves' content after cairo's, by a PDF's own incremental update:
// cairo's bytes kept as they are, then a stream holding only "q", the curves'
// stream, the page again with cairo's stream between those two, and a
// cross-reference section and trailer for the three. The page's streams are
// one content, sharing its graphics state; cairo's ends with its page turned
// upside down (its first `cm` is outside its `q`/`Q`), so it is put inside a
// `q`/`Q` of its own and the curves start from the page's own state.
Checked<void> AppendCurvesToPdf(std::vector<std::uint8_t>& pdf, const std::string& content) {
  const CairoPdf cairo = TRY(ReadCairoPdf(TextOf(pdf)));
  const std::uint64_t saving = cairo.size, drawing = cairo.size + 1;
  if (pdf.empty() || pdf.back() != '\n') pdf.push_back('\n');
  const std::size_t savingAt = pdf.size();
  AppendCompressedStream(pdf, saving, {"q\n"});
  const std::size_t drawingAt = pdf.size();
  AppendCompressedStream(pdf, drawing, {"Q\n", content});
  const std::size_t pageAt = pdf.size();
  std::string page = cairo.pageDictionary;
  page.replace(cairo.contentsAt, cairo.contentsLength,
               "/Contents [ " + std::to_string(saving) + " 0 R " + cairo.contents + " " + std::to_string(drawing) +
                   " 0 R ]");
  AppendText(pdf, std::to_string(cairo.pageObject) + " 0 obj\n" + page + "\nendobj\n");
  const std::size_t xrefAt = pdf.size();
  const std::string update = "xref\n" + std::to_string(cairo.pageObject) + " 1\n" + XrefEntry(pageAt) +
                             std::to_string(saving) + " 2\n" + XrefEntry(savingAt) + XrefEntry(drawingAt) +
                             "trailer\n<< /Size " + std::to_string(drawing + 1) + " /Root " + cairo.root +
                             (cairo.info.empty() ? "" : " /Info " + cairo.info) + " /Prev " +
                             std::to_string(cairo.startXref) + " >>\nstartxref\n" + std::to_string(xrefAt) +
                             "\n%%EOF\n";
  AppendText(pdf, update);
  return {};
}

}  // namespace

PageSize PageSizeOf(Paper paper) {
  // A4 is 210 x 297 mm; letter 8.5 x 11 inches.
  constexpr double kPointsPerMillimetre = 72 / 25.4;
  if (paper == Paper::kLetter) return {8.5 * 72, 11 * 72};
  return {210 * kPointsPerMillimetre, 297 * kPointsPerMillimetre};
}

Checked<Bytes> EncodeWorksheet(const FigureCatalogue& catalogue, const WorksheetOptions& options) {
  TRY(LoadSheetLibraries());
  const FigureNumbers numbers = NumbersOfFigure(catalogue, options.figure);
  const std::string title = Title(WordsOf(options.language), numbers);
  std::vector<std::uint8_t> bytes;
  std::string curves;
  {
    const Surface surface = PageSurface(options, title, bytes);
    const Context cr(cairo_create(surface.get()));
    DrawPage(cr.get(), catalogue, options, numbers, curves);
    cairo_show_page(cr.get());
    cairo_surface_finish(surface.get());
    const cairo_status_t status = cairo_surface_status(surface.get());
    if (status == CAIRO_STATUS_NO_MEMORY) throw std::bad_alloc();
    if (status != CAIRO_STATUS_SUCCESS) {
      return Failed(std::string("the worksheet could not be drawn: ") + cairo_status_to_string(status));
    }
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
