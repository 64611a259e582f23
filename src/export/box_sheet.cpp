#include "export/box_sheet.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "export/sheet_curves.h"
#include "export/sheet_layout.h"
#include "export/sheet_libraries.h"
#include "export/sheet_surface.h"
#include "export/sheet_text.h"
#include "lesson/measurement/box_worksheet.h"
#include "lesson/tracing/drawing_bounds.h"

namespace fractales {
namespace {

// Points (1/72 inch).
constexpr double kMargin = 40;
constexpr double kTitleSize = 15;
constexpr double kTextSize = 10;
constexpr double kSmallSize = 8;
constexpr double kGap = 16;
constexpr double kLineSpacing = kSheetLineSpacing;
constexpr double kCaptionHeight = 28;  // two lines under a picture
constexpr double kPicturePadding = 4;
constexpr double kRuleWidth = 0.5;
constexpr double kGridWidth = 0.35;
constexpr double kCurveWidth = 0.6;
constexpr double kHeadingRowHeight = 20;
constexpr double kKeyRowHeight = 16;
constexpr double kBlankRowHeight = 24;  // room for handwriting
constexpr double kCellPadding = 4;
// The smallest box a hand counts on paper: 3 mm.
constexpr double kSmallestBox = 3 * 72 / 25.4;
constexpr double kShade = 0.78;     // the key's occupied boxes
constexpr double kGridGrey = 0.45;  // the grids' lines
constexpr double kMark = 3.6;       // a plotted point's square

// The heading and the student's name at the top of a page, then the title;
// returns the title's baseline.
double DrawTop(cairo_t* cr, const BoxWorksheet& sheet, double pageWidth, double width) {
  SetFont(cr, kTextSize, true);
  ShowText(cr, sheet.heading, kMargin, kMargin, Align::kLeft);
  SetFont(cr, kTextSize);
  ShowText(cr, sheet.studentName + " ______________________________", pageWidth - kMargin, kMargin, Align::kRight);
  SetFont(cr, kTitleSize, true);
  // A long title is made smaller to fit the page's width.
  SetFont(cr, std::min(kTitleSize, kTitleSize * width / TextWidth(cr, sheet.title)), true);
  const double y = kMargin + kGap + kTitleSize;
  ShowText(cr, sheet.title, kMargin, y, Align::kLeft);
  return y;
}

// One grid over the figure in a square of the page, its caption under it:
// on the key the occupied boxes shaded and their count.
void DrawGridPicture(cairo_t* cr, const BoxWorksheet& sheet, const BoxSheetGrid& grid, const Box& box) {
  Bounds extent;
  extent.Add(grid.origin.x, grid.origin.y);
  extent.Add(grid.origin.x + static_cast<double>(grid.columns) * grid.size,
             grid.origin.y + static_cast<double>(grid.rows) * grid.size);
  const CurvePlacement placement = PlacementIn(extent, box.x, box.y, box.width, box.height, kPicturePadding);
  const auto x = [&](double screenX) { return placement.originX + placement.scale * screenX; };
  const auto y = [&](double screenY) { return placement.originY + placement.scale * screenY; };
  const double side = placement.scale * grid.size;
  if (sheet.answerKey) {
    cairo_set_source_rgb(cr, kShade, kShade, kShade);
    for (const auto& [column, row] : grid.cells) {
      cairo_rectangle(cr, x(grid.origin.x) + side * static_cast<double>(column),
                      y(grid.origin.y) + side * static_cast<double>(row), side, side);
    }
    cairo_fill(cr);
  }
  cairo_set_source_rgb(cr, kGridGrey, kGridGrey, kGridGrey);
  cairo_set_line_width(cr, kGridWidth);
  const double left = x(grid.origin.x), top = y(grid.origin.y);
  const double right = left + side * static_cast<double>(grid.columns);
  const double bottom = top + side * static_cast<double>(grid.rows);
  for (std::int64_t column = 0; column <= grid.columns; ++column) {
    cairo_move_to(cr, left + side * static_cast<double>(column), top);
    cairo_line_to(cr, left + side * static_cast<double>(column), bottom);
  }
  for (std::int64_t row = 0; row <= grid.rows; ++row) {
    cairo_move_to(cr, left, top + side * static_cast<double>(row));
    cairo_line_to(cr, right, top + side * static_cast<double>(row));
  }
  cairo_stroke(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, kCurveWidth);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  for (std::size_t i = 0; i < sheet.walk.size(); ++i) {
    const WalkPoint& point = sheet.walk[i];
    i == 0 ? cairo_move_to(cr, x(point.x), y(point.y)) : cairo_line_to(cr, x(point.x), y(point.y));
  }
  cairo_stroke(cr);
  SetFont(cr, kTextSize);
  const double centre = box.x + box.width / 2;
  ShowText(cr, grid.caption, centre, box.y + box.height + kTextSize * 1.3, Align::kCentre);
  if (!grid.counted.empty()) {
    SetFont(cr, kTextSize, true);
    ShowText(cr, grid.counted, centre, box.y + box.height + kTextSize * 2.6, Align::kCentre);
  }
}

// The three pictures: the two larger boxes side by side, the finest grid
// below them as large as the page leaves room for. `top` is where they
// start; the finest picture's side is worked out before the sheet is, for
// the smallest box size that can be counted on it.
struct PictureLayout {
  Box first, second, finest;
};
PictureLayout PicturesOf(const PageSize& page, double top) {
  const double width = page.width - 2 * kMargin;
  const double half = (width - kGap) / 2;
  PictureLayout layout;
  layout.first = Box{kMargin, top, half, half};
  layout.second = Box{kMargin + half + kGap, top, half, half};
  const double finestTop = top + half + kCaptionHeight + kGap / 2;
  const double side = std::min(width, page.height - kMargin - kCaptionHeight - finestTop);
  layout.finest = Box{kMargin + (width - side) / 2, finestTop, side, side};
  return layout;
}

// The table of sizes and counts; returns its bottom.
double DrawTable(cairo_t* cr, const BoxWorksheet& sheet, double top, double width) {
  const double columnWidth = width / static_cast<double>(sheet.columns.size());
  SetFont(cr, kTextSize, true);
  for (std::size_t column = 0; column < sheet.columns.size(); ++column) {
    const Box cell{kMargin + columnWidth * static_cast<double>(column), top, columnWidth, kHeadingRowHeight};
    StrokeBox(cr, cell, kRuleWidth);
    ShowText(cr, sheet.columns[column], cell.x + cell.width / 2, cell.y + cell.height / 2 + kTextSize * 0.35,
             Align::kCentre);
  }
  SetFont(cr, kTextSize);
  const double rowHeight = sheet.answerKey ? kKeyRowHeight : kBlankRowHeight;
  double y = top + kHeadingRowHeight;
  for (const std::vector<std::string>& row : sheet.rows) {
    for (std::size_t column = 0; column < row.size(); ++column) {
      const Box cell{kMargin + columnWidth * static_cast<double>(column), y, columnWidth, rowHeight};
      StrokeBox(cr, cell, kRuleWidth);
      if (row[column].empty()) continue;
      ShowText(cr, row[column], cell.x + cell.width - kCellPadding, cell.y + cell.height / 2 + kTextSize * 0.35,
               Align::kRight);
    }
    y += rowHeight;
  }
  return y;
}

// The log-log grid to plot on, lines every tenth of the lesson's axes; the
// key plots its points, the fitted line and the similarity dimension's
// through the points' middle.
void DrawLogLogGrid(cairo_t* cr, const BoxWorksheet& sheet, const Box& box) {
  SetFont(cr, kTextSize, true);
  ShowText(cr, sheet.chartTitle, box.x + box.width / 2, box.y + kTextSize, Align::kCentre);
  constexpr double kLeft = 30, kTop = 34, kBottom = 30, kRight = 8;
  const Box plot{box.x + kLeft, box.y + kTop, box.width - kLeft - kRight, box.height - kTop - kBottom};
  const double endX = sheet.axisEndX, endY = sheet.axisEndY;
  const auto px = [&](double value) { return plot.x + plot.width * value / endX; };
  const auto py = [&](double value) { return plot.y + plot.height * (1 - value / endY); };
  const auto tenths = [](double end) { return static_cast<int>(std::lround(end * 10)); };
  for (int i = 0; i <= tenths(endX); ++i) {
    const bool half = i % 5 == 0;
    cairo_set_source_rgb(cr, half ? 0.4 : 0.75, half ? 0.4 : 0.75, half ? 0.4 : 0.75);
    cairo_set_line_width(cr, half ? kRuleWidth : kGridWidth * 0.7);
    cairo_move_to(cr, px(i / 10.0), plot.y);
    cairo_line_to(cr, px(i / 10.0), plot.y + plot.height);
    cairo_stroke(cr);
  }
  for (int i = 0; i <= tenths(endY); ++i) {
    const bool half = i % 5 == 0;
    cairo_set_source_rgb(cr, half ? 0.4 : 0.75, half ? 0.4 : 0.75, half ? 0.4 : 0.75);
    cairo_set_line_width(cr, half ? kRuleWidth : kGridWidth * 0.7);
    cairo_move_to(cr, plot.x, py(i / 10.0));
    cairo_line_to(cr, plot.x + plot.width, py(i / 10.0));
    cairo_stroke(cr);
  }
  cairo_set_source_rgb(cr, 0, 0, 0);
  SetFont(cr, kSmallSize);
  for (const BoxWorksheet::AxisLabel& label : sheet.labelsX) {
    ShowText(cr, label.text, px(label.value), plot.y + plot.height + kSmallSize * 1.3, Align::kCentre);
  }
  for (const BoxWorksheet::AxisLabel& label : sheet.labelsY) {
    ShowText(cr, label.text, plot.x - 3, py(label.value) + kSmallSize * 0.35, Align::kRight);
  }
  ShowText(cr, sheet.xLabel, plot.x + plot.width / 2, plot.y + plot.height + kSmallSize * 2.8, Align::kCentre);
  ShowText(cr, sheet.yLabel, plot.x, plot.y - kSmallSize * 0.8, Align::kLeft);
  if (!sheet.answerKey) return;
  const std::vector<double>& xs = sheet.pointX;
  const std::vector<double>& ys = sheet.pointY;
  cairo_set_line_width(cr, 0.8);
  for (std::size_t i = 0; i < xs.size(); ++i) {
    cairo_rectangle(cr, px(xs[i]) - kMark / 2, py(ys[i]) - kMark / 2, kMark, kMark);
    cairo_stroke(cr);
  }
  // A line of slope `slope` through (x0, y0), drawn where it lies inside the plot.
  const auto line = [&](double slope, double x0, double y0) {
    double from = 0, to = endX;
    const auto at = [&](double x) { return y0 + slope * (x - x0); };
    if (slope != 0) {
      from = std::max(from, std::min((0 - y0) / slope + x0, (endY - y0) / slope + x0));
      to = std::min(to, std::max((0 - y0) / slope + x0, (endY - y0) / slope + x0));
    }
    if (!(from < to)) return;
    cairo_move_to(cr, px(from), py(at(from)));
    cairo_line_to(cr, px(to), py(at(to)));
    cairo_stroke(cr);
  };
  if (!sheet.fit) return;
  double meanX = 0, meanY = 0;
  for (std::size_t i = 0; i < xs.size(); ++i) meanX += xs[i], meanY += ys[i];
  meanX /= static_cast<double>(xs.size());
  meanY /= static_cast<double>(ys.size());
  cairo_set_line_width(cr, 1);
  line(sheet.fit->slope, meanX, meanY);
  if (sheet.similarity) {
    constexpr double kDashes[] = {3, 2};
    cairo_set_dash(cr, kDashes, 2, 0);
    cairo_set_line_width(cr, 0.6);
    line(*sheet.similarity, meanX, meanY);
    cairo_set_dash(cr, nullptr, 0, 0);
  }
}

void DrawFirstPage(cairo_t* cr, const BoxWorksheet& sheet, const PageSize& page, const PictureLayout& pictures) {
  const Box* boxes[] = {&pictures.first, &pictures.second, &pictures.finest};
  // With fewer than three sizes, the finest takes the large place.
  const std::size_t count = sheet.grids.size();
  for (std::size_t i = 0; i < count; ++i) {
    const Box& box = *boxes[i + 1 == count ? 2 : i];
    DrawGridPicture(cr, sheet, sheet.grids[i], box);
  }
  (void)page;
}

void DrawSecondPage(cairo_t* cr, const BoxWorksheet& sheet, const PageSize& page) {
  const double width = page.width - 2 * kMargin;
  double y = DrawTop(cr, sheet, page.width, width);
  y = DrawTable(cr, sheet, y + kGap, width);
  y = ShowWrapped(cr, Phrase(sheet.logs), kMargin, y + kTextSize * 1.6, width, kTextSize * 0.9);
  // The answers and notes under the chart, measured first.
  std::vector<std::pair<std::string, double>> lines = {{sheet.slope, kTextSize}, {sheet.comparison, kTextSize}};
  for (const std::string& note : sheet.noteLines) lines.emplace_back(note, kSmallSize);
  double linesHeight = 0;
  for (const auto& [text, size] : lines) {
    if (text.empty()) continue;
    linesHeight += WrappedHeight(cr, Phrase(text), width, size);
  }
  const double chartTop = y + kGap;
  const double chartHeight = std::min(width * 0.75, page.height - kMargin - linesHeight - kGap - chartTop);
  DrawLogLogGrid(cr, sheet, Box{kMargin, chartTop, width, chartHeight});
  y = chartTop + chartHeight + kGap / 2;
  for (const auto& [text, size] : lines) {
    if (text.empty()) continue;
    y = ShowWrapped(cr, Phrase(text), kMargin, y + size * kLineSpacing, width, size, size == kTextSize);
  }
}

}  // namespace

Checked<Bytes> EncodeBoxSheet(const FigureCatalogue& catalogue, const BoxSheetOptions& options) {
  TRY(CheckDrawingBounds(catalogue, options.figure, options.lastOrder, options.lastOrder));
  TRY(LoadSheetLibraries());
  const PageSize page = PageSizeOf(options.paper);
  std::vector<std::uint8_t> bytes;
  const std::string what = "the box-counting worksheet";
  // The title and the instructions are laid out before the pictures, on a
  // surface of their own that is thrown away: the finest picture's size,
  // and so the smallest box that can be counted on it, depends on them.
  BoxSheetRequest request;
  request.figure = options.figure;
  request.order = options.lastOrder;
  request.language = options.language;
  request.answerKey = !options.blank;
  std::optional<BoxWorksheet> sheet;
  double picturesTop = 0;
  {
    std::vector<std::uint8_t> scratch;
    const Surface surface = PageSurface(options.format, options.paper, "", scratch);
    const Context cr(cairo_create(surface.get()));
    // The words do not depend on the sizes: a first sheet at no smallest size gives them.
    const std::optional<BoxWorksheet> words = BoxWorksheetOf(catalogue, request);
    if (!words) {
      return Refused("figure " + std::to_string(options.figure) + " at order " + std::to_string(options.lastOrder) +
                     " has no box size between order 1's side and its segment: --boxes needs order 2 or above");
    }
    const double width = page.width - 2 * kMargin;
    const double y = DrawTop(cr.get(), *words, page.width, width);
    picturesTop = ShowWrapped(cr.get(), Phrase(words->instructions), kMargin, y + kTextSize * 1.8, width, kTextSize) + kGap;
    TRY(FinishSurface(surface.get(), what));
  }
  const PictureLayout pictures = PicturesOf(page, picturesTop);
  request.smallestShare = kSmallestBox / (pictures.finest.width - 2 * kPicturePadding);
  sheet = BoxWorksheetOf(catalogue, request);
  if (!sheet) {
    return Refused("figure " + std::to_string(options.figure) + " at order " + std::to_string(options.lastOrder) +
                   " has no box size that can be counted on the sheet");
  }
  {
    const bool svg = options.format == SheetFormat::kSvg;
    const Surface surface = PageSurface(options.format, options.paper, sheet->title, bytes, svg ? 2 : 1);
    const Context cr(cairo_create(surface.get()));
    cairo_t* context = cr.get();
    cairo_set_source_rgb(context, 1, 1, 1);
    cairo_paint(context);
    cairo_set_source_rgb(context, 0, 0, 0);
    const double width = page.width - 2 * kMargin;
    const double y = DrawTop(context, *sheet, page.width, width);
    ShowWrapped(context, Phrase(sheet->instructions), kMargin, y + kTextSize * 1.8, width, kTextSize);
    DrawFirstPage(context, *sheet, page, pictures);
    if (svg) {
      // The second page under the first, a rule between them where a printer would cut.
      cairo_set_line_width(context, kRuleWidth);
      constexpr double kCutDashes[] = {4, 4};
      cairo_set_dash(context, kCutDashes, 2, 0);
      cairo_move_to(context, 0, page.height);
      cairo_line_to(context, page.width, page.height);
      cairo_stroke(context);
      cairo_set_dash(context, nullptr, 0, 0);
      cairo_translate(context, 0, page.height);
    } else {
      cairo_show_page(context);
      cairo_set_source_rgb(context, 1, 1, 1);
      cairo_paint(context);
      cairo_set_source_rgb(context, 0, 0, 0);
    }
    DrawSecondPage(context, *sheet, page);
    cairo_show_page(context);
    TRY(FinishSurface(surface.get(), what));
  }
  return bytes;
}

}  // namespace fractales
