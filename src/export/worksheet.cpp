#include "export/worksheet.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "export/sheet_libraries.h"
#include "export/sheet_font.h"
#include "lesson/figure_numbers.h"
#include "lesson/numbers_table.h"
#include "lesson/traced_figure.h"

namespace fractales {
namespace {

// Points (1/72 inch).
constexpr double kMargin = 40;
constexpr double kTitleSize = 16;
constexpr double kTextSize = 10;
constexpr double kTableTextSize = 9;
constexpr double kHeadingRowHeight = 26;
constexpr double kRowHeight = 16;
constexpr double kBlankRowHeight = 24;  // room for handwriting
constexpr double kCellPadding = 4;
constexpr double kGap = 18;
constexpr double kLabelHeight = 16;
constexpr double kBoxPadding = 8;
constexpr double kRuleWidth = 0.5;
constexpr double kCurveWidth = 0.45;
constexpr std::array<double, kOrderCellCount> kColumnShares{0.09, 0.13, 0.15, 0.15, 0.16, 0.16, 0.16};

struct Words {
  const char* figure;
  const char* orderLabel;
  const char* name;
  const char* dimension;
  const char* units;
  std::array<const char*, 3> polygons;  // 3, 4 and 6 sides
  const char* baseModel;
  const char* NumberColumn::*heading;  // of the table's columns
};

const Words kSpanish{"Figura",
                     "Orden",
                     "Nombre:",
                     "Dimensión de semejanza",
                     "Longitudes en píxeles de la pantalla a tamaño completo; áreas en píxeles cuadrados.",
                     {"un triángulo", "un cuadrado", "un hexágono"},
                     "con un modelo base de %d segmentos en cada lado",
                     &NumberColumn::spanish};
const Words kEnglish{"Figure",
                     "Order",
                     "Name:",
                     "Similarity dimension",
                     "Lengths in pixels of the screen at full size; areas in square pixels.",
                     {"a triangle", "a square", "a hexagon"},
                     "with a base model of %d segments on each side",
                     &NumberColumn::english};

const Words& WordsOf(Language language) { return language == Language::kSpanish ? kSpanish : kEnglish; }

// Spanish writes a decimal comma.
std::string Localised(std::string number, Language language) {
  if (language == Language::kSpanish) std::replace(number.begin(), number.end(), '.', ',');
  return number;
}

std::string PolygonName(const Words& words, int sides) {
  switch (sides) {
    case 3:
      return words.polygons[0];
    case 4:
      return words.polygons[1];
    case 6:
      return words.polygons[2];
    default:
      return std::to_string(sides);
  }
}

std::string Title(const Words& words, const FigureNumbers& numbers) {
  char model[96];
  std::snprintf(model, sizeof model, words.baseModel, numbers.baseSegments);
  return std::string(words.figure) + " " + std::to_string(numbers.figure) + ": " +
         PolygonName(words, numbers.sides) + " " + model;
}

cairo_status_t AppendToBytes(void* closure, const unsigned char* data, unsigned int length) {
  auto* bytes = static_cast<std::vector<std::uint8_t>*>(closure);
  bytes->insert(bytes->end(), data, data + length);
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

// The heading's lines centred in its cell.
void ShowHeading(cairo_t* cr, const std::string& heading, const Box& cell) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t at; (at = heading.find('\n', from)) != std::string::npos; from = at + 1) {
    lines.push_back(heading.substr(from, at - from));
  }
  lines.push_back(heading.substr(from));
  const double lineHeight = kTableTextSize * 1.15;
  const double firstBaseline =
      cell.y + (cell.height - lineHeight * static_cast<double>(lines.size())) / 2 + kTableTextSize * 0.9;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    ShowText(cr, lines[i], cell.x + cell.width / 2, firstBaseline + lineHeight * static_cast<double>(i), Align::kCentre);
  }
}

// Returns the table's bottom.
double DrawTable(cairo_t* cr, const WorksheetOptions& options, const FigureNumbers& numbers, double top, double width) {
  const Words& words = WordsOf(options.language);
  std::array<double, kOrderCellCount> left{};
  for (std::size_t i = 1; i < left.size(); ++i) left[i] = left[i - 1] + kColumnShares[i - 1] * width;
  const auto cellOf = [&](std::size_t column, double y, double height) {
    const double right = column + 1 < left.size() ? left[column + 1] : width;
    return Box{kMargin + left[column], y, right - left[column], height};
  };
  SetFont(cr, kTableTextSize, true);
  for (std::size_t column = 0; column < left.size(); ++column) {
    const Box cell = cellOf(column, top, kHeadingRowHeight);
    StrokeBox(cr, cell);
    ShowHeading(cr, kNumberColumns[column].*words.heading, cell);
  }
  SetFont(cr, kTableTextSize);
  const double rowHeight = options.blank ? kBlankRowHeight : kRowHeight;
  double y = top + kHeadingRowHeight;
  for (int order = options.firstOrder; order <= options.lastOrder; ++order, y += rowHeight) {
    const auto cells = OrderCells(numbers.orders[static_cast<std::size_t>(order - 1)]);
    for (std::size_t column = 0; column < cells.size(); ++column) {
      const Box cell = cellOf(column, y, rowHeight);
      StrokeBox(cr, cell);
      const double baseline = cell.y + cell.height / 2 + kTableTextSize * 0.35;
      if (column == 0) {
        ShowText(cr, cells[0], cell.x + cell.width / 2, baseline, Align::kCentre);
      } else if (!options.blank && !(order == options.firstOrder && cells[column] == "-")) {
        ShowText(cr, Localised(cells[column], options.language), cell.x + cell.width - kCellPadding, baseline,
                 Align::kRight);
      }
    }
  }
  return y;
}

std::string DimensionLine(const Words& words, const FigureNumbers& numbers, const WorksheetOptions& options) {
  if (options.blank) return std::string(words.dimension) + ":  log ____ / log ____ = ________";
  return std::string(words.dimension) + ":  " + numbers.dimensionFormula + " = " +
         Localised(DimensionText(numbers.dimension), options.language);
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

void DrawWalk(cairo_t* cr, const std::vector<PointF>& points, const Bounds& bounds, const Box& box) {
  const double scale = std::min((box.width - 2 * kBoxPadding) / (bounds.right - bounds.left),
                                (box.height - 2 * kBoxPadding) / (bounds.bottom - bounds.top));
  const double originX = box.x + box.width / 2 - scale * (bounds.left + bounds.right) / 2;
  const double originY = box.y + box.height / 2 - scale * (bounds.top + bounds.bottom) / 2;
  bool first = true;
  for (const PointF& point : points) {
    const double x = originX + scale * point.x, y = originY + scale * point.y;
    if (first) {
      cairo_move_to(cr, x, y);
    } else {
      cairo_line_to(cr, x, y);
    }
    first = false;
  }
  cairo_set_line_width(cr, kCurveWidth);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// Every order at one scale, so that their sizes compare as on the screen.
void DrawOrders(cairo_t* cr, const FigureCatalogue& catalogue, const WorksheetOptions& options, const Box& area) {
  std::vector<OrderWalk> walks;
  Bounds bounds;
  for (int order = options.firstOrder; order <= options.lastOrder; ++order) {
    FigureDrawing drawing = DrawFigureForExport(catalogue, options.figure, order, order);
    for (const PointF& point : drawing.walks.front().points) bounds.Add(point);
    walks.push_back(std::move(drawing.walks.front()));
  }
  const int count = static_cast<int>(walks.size());
  const int columns = BestColumnCount(count, area.width, area.height);
  const int rows = (count + columns - 1) / columns;
  const double cellWidth = area.width / columns;
  const double side = std::min(cellWidth, area.height / rows - kLabelHeight) - kGap / 2;
  // The boxes from the top down; what is left is at the bottom of the page.
  const double cellHeight = side + kLabelHeight + kGap / 2;
  SetFont(cr, kTextSize);
  for (int i = 0; i < count; ++i) {
    const double centreX = area.x + cellWidth * (i % columns + 0.5);
    const double top = area.y + cellHeight * (i / columns) + (cellHeight - side - kLabelHeight) / 2;
    const Box box{centreX - side / 2, top, side, side};
    StrokeBox(cr, box);
    DrawWalk(cr, walks[static_cast<std::size_t>(i)].points, bounds, box);
    const std::string label = std::string(WordsOf(options.language).orderLabel) + " " +
                              std::to_string(walks[static_cast<std::size_t>(i)].order);
    ShowText(cr, label, centreX, top + side + kLabelHeight - 4, Align::kCentre);
  }
}

void DrawPage(cairo_t* cr, const FigureCatalogue& catalogue, const WorksheetOptions& options,
              const FigureNumbers& numbers) {
  const PageSize page = PageSizeOf(options.paper);
  const Words& words = WordsOf(options.language);
  const double width = page.width - 2 * kMargin;
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  SetFont(cr, kTextSize);
  ShowText(cr, std::string(words.name) + " ______________________________", page.width - kMargin, kMargin,
           Align::kRight);
  const std::string title = Title(words, numbers);
  SetFont(cr, kTitleSize, true);
  // A long title is made smaller to fit the page's width.
  SetFont(cr, std::min(kTitleSize, kTitleSize * width / TextWidth(cr, title)), true);
  double y = kMargin + kGap + kTitleSize;
  ShowText(cr, title, kMargin, y, Align::kLeft);
  SetFont(cr, kTextSize);
  y += kGap;
  ShowText(cr, DimensionLine(words, numbers, options), kMargin, y, Align::kLeft);
  y = DrawTable(cr, options, numbers, y + kGap / 2, width);
  SetFont(cr, kTableTextSize * 0.9);
  y += kTableTextSize * 1.4;
  ShowText(cr, words.units, kMargin, y, Align::kLeft);
  y += kGap;
  DrawOrders(cr, catalogue, options, Box{kMargin, y, width, page.height - kMargin - y});
}

}  // namespace

PageSize PageSizeOf(Paper paper) {
  // A4 is 210 x 297 mm; letter 8.5 x 11 inches.
  constexpr double kPointsPerMillimetre = 72 / 25.4;
  if (paper == Paper::kLetter) return {8.5 * 72, 11 * 72};
  return {210 * kPointsPerMillimetre, 297 * kPointsPerMillimetre};
}

std::vector<std::uint8_t> Worksheet(const FigureCatalogue& catalogue, const WorksheetOptions& options) {
  if (const Checked<void> loaded = LoadSheetLibraries(); !loaded) throw std::runtime_error(loaded.message());
  const FigureNumbers numbers = NumbersOfFigure(catalogue, options.figure);
  const std::string title = Title(WordsOf(options.language), numbers);
  std::vector<std::uint8_t> bytes;
  {
    const Surface surface = PageSurface(options, title, bytes);
    const Context cr(cairo_create(surface.get()));
    DrawPage(cr.get(), catalogue, options, numbers);
    cairo_show_page(cr.get());
    cairo_surface_finish(surface.get());
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
      throw std::runtime_error(std::string("the worksheet could not be drawn: ") +
                               cairo_status_to_string(cairo_surface_status(surface.get())));
    }
  }
  return bytes;
}

}  // namespace fractales
