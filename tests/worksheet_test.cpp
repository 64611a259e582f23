// The worksheet read back as a reader and a printer see it: one page of the
// paper asked for, the table's numbers (or only its headings) in the PDF's
// text, every font embedded, no picture but vectors, and black on white once
// drawn by poppler and by librsvg; the sheet's own curves printing and
// looking as cairo's stroke of them.
#include <cairo.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>
#include <memory>

#include "base/text.h"
#include "lesson/tracing/loaded_catalogue.h"
#include "lesson/numbers/figure_numbers.h"
#include "lesson/numbers/walk_shape.h"
#include "lesson/tracing/traced_figure.h"
#include "lesson/numbers/numbers_table.h"
#include "export/worksheet.h"
#include "system/file_writing.h"
#include "export/png_codec.h"
#include "lesson/tracing/unattended_program.h"
#include "program/drawing/full_size_trace.h"
#include "program/drawing/trace_observer.h"
#include "program/drawing/turtle.h"
#include "render_test_support.h"

namespace fractales {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// What a command prints on its standard output.
std::string OutputOf(const std::string& command) {
  std::string output;
  const std::unique_ptr<FILE, int (*)(FILE*)> pipe(test_support::OpenCommandOutput(command),
                                                   test_support::CloseCommandOutput);
  if (!pipe) return output;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) output.append(buffer, n);
  return output;
}

std::filesystem::path WrittenSheet(const test_support::ScratchFolder& scratch, const WorksheetOptions& options,
                                   const std::string& name, CurveStroker* stroker = nullptr) {
  const auto path = scratch / name;
  const Checked<void> written =
      WriteFileAtomically(path.string(), EncodeWorksheet(BuiltInCatalogue().catalogue, options, stroker).value());
  EXPECT_TRUE(written) << written.message();
  return path;
}

std::string Quoted(const std::filesystem::path& path) { return test_support::ShellQuoted(path.string()); }

// cairo's own stroke of each order's curve, one stroke an order, the walk
// traced again by the program: what the sheet's written curves compare with.
class CairoStroker final : public CurveStroker, public TraceObserver {
 public:
  explicit CairoStroker(int figure) : figure_(figure) {}
  void StrokeOrder(cairo_t* cr, const CurvePlacement& placement, double width, int order) override {
    cr_ = cr;
    placement_ = placement;
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    const auto program = ProgramWithCatalogue(BuiltInCatalogue().catalogue);
    program->state.traceObserver = this;
    TraceFullSize(program->state, figure_, order, order);
    cairo_stroke(cr);
  }
  void OrderStarted(int, const Turtle& turtle) override { cairo_move_to(cr_, X(turtle.x), Y(turtle.y)); }
  void SegmentDrawn(const Turtle& turtle) override { cairo_line_to(cr_, X(turtle.x), Y(turtle.y)); }

 private:
  double X(float x) const { return placement_.originX + placement_.scale * x; }
  double Y(float y) const { return placement_.originY + placement_.scale * y; }
  int figure_;
  cairo_t* cr_ = nullptr;
  CurvePlacement placement_;
};

WorksheetOptions SheetOf(int figure, int first, int last) {
  WorksheetOptions options;
  options.figure = figure;
  options.firstOrder = first;
  options.lastOrder = last;
  return options;
}

std::string WithDecimalComma(std::string number) {
  for (char& c : number) c = c == '.' ? ',' : c;
  return number;
}

TEST(Worksheet, PdfPageIsThePaperAskedFor) {
  FRACTALES_SKIP_WITHOUT_LINUX_TOOLS();
  const test_support::ScratchFolder scratch("sheet-paper");
  struct Case {
    Paper paper;
    const char* size;
  };
  for (const Case& c : {Case{Paper::kA4, "595.276 x 841.89 pts (A4)"}, Case{Paper::kLetter, "612 x 792 pts (letter)"}}) {
    WorksheetOptions options = SheetOf(3, 1, 5);
    options.paper = c.paper;
    const auto sheet = WrittenSheet(scratch, options, "sheet.pdf");
    const std::string info = OutputOf("pdfinfo " + Quoted(sheet));
    const std::size_t pages = info.find("Pages:");
    ASSERT_NE(pages, std::string::npos) << info;
    EXPECT_EQ(std::stoi(info.substr(pages + 6)), 1) << info;
    EXPECT_THAT(info, HasSubstr(c.size));
    // The curves are an update appended to cairo's file: its cross-references,
    // streams and page must still read without a warning.
    const std::string check = OutputOf("qpdf --check " + Quoted(sheet) + " 2>&1; echo status $?");
    EXPECT_THAT(check, HasSubstr("No syntax or stream encoding errors"));
    EXPECT_THAT(check, HasSubstr("status 0"));
  }
}

std::string Printed(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// A number as the sheet writes it in Spanish or English: a decimal comma
// or point, and the whole part in groups of three from five digits on.
std::string AsWritten(const std::string& plain, bool spanish) {
  std::string number = spanish ? WithDecimalComma(plain) : plain;
  const std::size_t end = std::min(number.find_first_of(".,"), number.size());
  if (end >= 5) {
    for (std::size_t at = end; at > 3; at -= 3) number.insert(at - 3, " ");
  }
  return number;
}

// The cells of figure 2's orders worked out apart from the sheet's own
// numbers: 3 x 4^(n-1) segments, the exact side 380 / 3^(n-1), the exact
// area A1·(8/5 - 3/5·(4/9)^(n-1)) with A1 = √3/4 · 380², their ratios, and
// the drawn ones: the catalogue's side length, and the area by the shoelace
// formula over the exported walk.
std::vector<std::string> SnowflakeCells(int order) {
  const Figure figure = BuiltInCatalogue().catalogue.figures[2];
  const auto segments = [](int n) { return 3.0 * std::pow(4.0, n - 1); };
  const auto side = [](int n) { return 380 / std::pow(3.0, n - 1); };
  const auto exactArea = [](int n) {
    return std::sqrt(3.0) / 4 * 380 * 380 * (8.0 / 5 - 3.0 / 5 * std::pow(4.0 / 9, n - 1));
  };
  const auto perimeter = [&](int n) { return segments(n) * figure.sideLengths[static_cast<std::size_t>(n)]; };
  const auto area = [](int n) {
    return ShoelaceArea(DrawFigureForExport(BuiltInCatalogue().catalogue, 2, n, n).walks.front().points);
  };
  return {Printed("%.0f", segments(order)),
          Printed("%.4f", side(order)),
          Printed("%.2f", segments(order) * side(order)),
          Printed("%.1f", exactArea(order)),
          "1.3333",
          Printed("%.4f", exactArea(order) / exactArea(order - 1)),
          ShortestFloatText(figure.sideLengths[static_cast<std::size_t>(order)]),
          Printed("%.2f", perimeter(order)),
          Printed("%.1f", area(order))};
}

TEST(Worksheet, PdfTextHoldsTheTableInEitherLanguage) {
  FRACTALES_SKIP_WITHOUT_LINUX_TOOLS();
  const test_support::ScratchFolder scratch("sheet-text");
  for (const Language language : {Language::kSpanish, Language::kEnglish}) {
    WorksheetOptions options = SheetOf(2, 2, 5);
    options.language = language;
    const bool spanish = language == Language::kSpanish;
    const std::string text = OutputOf("pdftotext -layout " + Quoted(WrittenSheet(scratch, options, "s.pdf")) + " -");
    SCOPED_TRACE(text);
    EXPECT_THAT(text, HasSubstr(spanish ? "Figura 2: copo de nieve de Koch" : "Figure 2: Koch snowflake"));
    EXPECT_THAT(text, HasSubstr(spanish ? "Un triángulo con un modelo base" : "A triangle with a base model"));
    EXPECT_THAT(text, HasSubstr(spanish ? "Perímetro" : "Perimeter"));
    EXPECT_THAT(text, HasSubstr("log 4 / log 3 = " + std::string(spanish ? "1,2619" : "1.2619")));
    for (int order = 2; order <= 5; ++order) {
      EXPECT_THAT(text, HasSubstr((spanish ? "Orden " : "Order ") + std::to_string(order)));
      for (const std::string& number : SnowflakeCells(order)) {
        const std::string cell = AsWritten(number, spanish);
        EXPECT_THAT(text, HasSubstr(cell)) << "order " << order << ": " << cell;
      }
    }
    EXPECT_THAT(text, Not(HasSubstr(spanish ? "Orden 1" : "Order 1"))) << "order 1 was not asked for";
    EXPECT_THAT(text, Not(HasSubstr(spanish ? "Orden 6" : "Order 6"))) << "order 6 was not asked for";
  }
}

// A blank sheet keeps its headings and order 1's row, something to start
// from; asked, every order's segment length too; the rest is for the class.
// Both languages: the curve's name, its laws, the answer-key label and the
// questions; the blank sheet keeps 380, order 1's side, and asks the same.
TEST(Worksheet, SheetsNameTheCurveGiveTheLawsAndAskQuestions) {
  FRACTALES_SKIP_WITHOUT_LINUX_TOOLS();
  const test_support::ScratchFolder scratch("sheet-lesson");
  for (const Language language : {Language::kSpanish, Language::kEnglish}) {
    const bool spanish = language == Language::kSpanish;
    for (const BlankSheet blank : {BlankSheet::kNone, BlankSheet::kFirstOrder}) {
      WorksheetOptions options = SheetOf(2, 1, 6);
      options.language = language;
      options.blank = blank;
      const std::string text = OutputOf("pdftotext " + Quoted(WrittenSheet(scratch, options, "s.pdf")) + " -");
      SCOPED_TRACE(text);
      EXPECT_THAT(text, HasSubstr("Koch"));
      EXPECT_THAT(text, HasSubstr(spanish ? "Preguntas" : "Questions"));
      EXPECT_THAT(text, HasSubstr(spanish ? "¿Cómo cambia el área" : "How does the area change"));
      EXPECT_THAT(text, Not(HasSubstr("^"))) << "a formula typed, not typeset";
      EXPECT_THAT(text, HasSubstr("(px²)")) << "the units in the headings";
      EXPECT_THAT(text, HasSubstr("380"));
      EXPECT_THAT(text, HasSubstr(spanish ? "Modelo base" : "Base model"));
      if (blank == BlankSheet::kNone) {
        EXPECT_THAT(text, HasSubstr(spanish ? "Soluciones" : "Answer key"));
        EXPECT_THAT(text, HasSubstr("4/3"));
        EXPECT_THAT(text, HasSubstr("8/5"));
        EXPECT_THAT(text, HasSubstr("N = 3·4"));
        EXPECT_THAT(text, HasSubstr(spanish ? "99 392,7" : "99 392.7")) << "order 6's exact area";
        // Every question answered: 3·4⁹ segments at order 10, the area's
        // limit 8/5 · √3/4 · 380², the dimension log 4 / log 3.
        const std::string segments = AsWritten(Printed("%.0f", 3 * std::pow(4.0, 9)), spanish);
        EXPECT_THAT(text, HasSubstr(segments)) << segments;
        EXPECT_THAT(text, HasSubstr(AsWritten(Printed("%.1f", 8.0 / 5 * std::sqrt(3.0) / 4 * 380 * 380), spanish)));
        EXPECT_THAT(text, HasSubstr(AsWritten(Printed("%.4f", std::log(4.0) / std::log(3.0)), spanish)));
        std::size_t answers = 0;
        for (std::size_t at = text.find("→"); at != std::string::npos; at = text.find("→", at + 1)) ++answers;
        EXPECT_EQ(answers, 4u) << "an answer to each question";
        // The log-log chart of the measured boxes, its fitted line's slope
        // beside log 4 / log 3's, both to two decimals.
        const std::string slope = AsWritten(Printed("%.2f", std::log(4.0) / std::log(3.0)), spanish);
        EXPECT_THAT(text, HasSubstr(spanish ? "Cajas: log N frente a" : "Boxes: log N against"));
        EXPECT_THAT(text, HasSubstr((spanish ? "pendiente ajustada " : "fitted slope ") + slope));
        EXPECT_THAT(text, HasSubstr("log 4 / log 3 = " + slope));
      } else {
        EXPECT_THAT(text, Not(HasSubstr(spanish ? "Soluciones" : "Answer key")));
        EXPECT_THAT(text, Not(HasSubstr("4/3")));
        EXPECT_THAT(text, Not(HasSubstr("→"))) << "no answer on the students' sheet";
        EXPECT_THAT(text, Not(HasSubstr("log N"))) << "no measured chart on the students' sheet";
        EXPECT_THAT(text, Not(HasSubstr(spanish ? "dibujad" : "Drawn"))) << "no drawn value on the students' sheet";
        EXPECT_THAT(text, Not(HasSubstr("1,56")));
        EXPECT_THAT(text, Not(HasSubstr("1.56")));
      }
    }
  }
}

TEST(Worksheet, AnyPolygonIsNamedInTheTitle) {
  FRACTALES_SKIP_WITHOUT_LINUX_TOOLS();
  const test_support::ScratchFolder scratch("sheet-polygon");
  const Checked<LoadedCatalogue> pentagon =
      LoadCatalogueFile(CatalogueFile("pentagon-inward.txt", test_support::ReadWholeFile(FRACTALES_SOURCE_DIR "/examples/pentagon-inward.txt")));
  ASSERT_TRUE(pentagon) << pentagon.message();
  for (const Language language : {Language::kSpanish, Language::kEnglish}) {
    WorksheetOptions options = SheetOf(6, 1, 3);
    options.language = language;
    const auto path = scratch / "p.pdf";
    const Checked<void> written = WriteFileAtomically(path.string(), EncodeWorksheet(pentagon->catalogue, options).value());
    ASSERT_TRUE(written) << written.message();
    const std::string text = OutputOf("pdftotext " + Quoted(path) + " -");
    EXPECT_THAT(text, HasSubstr(language == Language::kSpanish ? "Figura 6: un pentágono con un modelo base"
                                                       : "Figure 6: a pentagon with a base model"));
  }
}

TEST(Worksheet, BlankSheetKeepsOrderOnesRowAndLeavesTheRestEmpty) {
  FRACTALES_SKIP_WITHOUT_LINUX_TOOLS();
  const test_support::ScratchFolder scratch("sheet-blank");
  const FigureNumbers numbers = NumbersOfFigure(BuiltInCatalogue().catalogue, 4);
  for (const BlankSheet blank : {BlankSheet::kFirstOrder, BlankSheet::kLengths}) {
    WorksheetOptions options = SheetOf(4, 1, 6);
    options.blank = blank;
    const std::string text = OutputOf("pdftotext -layout " + Quoted(WrittenSheet(scratch, options, "s.pdf")) + " -");
    SCOPED_TRACE(text);
    EXPECT_THAT(text, HasSubstr("Segmentos"));
    EXPECT_THAT(text, HasSubstr("Orden 6"));
    EXPECT_THAT(text, HasSubstr("Ejercicio"));
    EXPECT_THAT(text, Not(HasSubstr("Soluciones")));
    EXPECT_THAT(text, Not(HasSubstr("1,7712")));
    EXPECT_THAT(text, Not(HasSubstr("7/3"))) << "the perimeter's factor is an answer";
    // Order 1: a hexagon of side 100, area 6 x sqrt(3)/4 x 100^2.
    EXPECT_THAT(text, HasSubstr("25 980,8"));
    EXPECT_THAT(text, HasSubstr("600,00"));
    for (const OrderNumbers& order : numbers.orders) {
      if (order.order == 1) continue;
      EXPECT_THAT(text, Not(HasSubstr(AsWritten(Printed("%.1f", order.area), true))))
          << "order " << order.order << "'s area is filled in";
      EXPECT_THAT(text, Not(HasSubstr(AsWritten(Printed("%.1f", order.exact->area), true))))
          << "order " << order.order << "'s exact area is filled in";
      EXPECT_THAT(text, Not(HasSubstr(AsWritten(std::to_string(order.segments), true) + " ")));
      // The exact side of a hexagon of side 100: 100 / 3^(n-1).
      const std::string length = AsWritten(Printed("%.4f", 100 / std::pow(3.0, order.order - 1)), true);
      if (blank == BlankSheet::kLengths) {
        EXPECT_THAT(text, HasSubstr(length)) << "order " << order.order;
      } else {
        EXPECT_THAT(text, Not(HasSubstr(length))) << "order " << order.order;
      }
    }
  }
}

TEST(Worksheet, PdfEmbedsItsFontsAndHasNoPictures) {
  FRACTALES_SKIP_WITHOUT_LINUX_TOOLS();
  const test_support::ScratchFolder scratch("sheet-fonts");
  const auto sheet = WrittenSheet(scratch, SheetOf(1, 1, 4), "s.pdf");
  const std::vector<std::string> fonts = [&] {
    std::vector<std::string> lines;
    std::istringstream in(OutputOf("pdffonts " + Quoted(sheet)));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }();
  ASSERT_GT(fonts.size(), 2u) << "no fonts listed";
  for (std::size_t i = 2; i < fonts.size(); ++i) {
    EXPECT_THAT(fonts[i], HasSubstr(" yes ")) << "not embedded: " << fonts[i];
  }
  const std::string images = OutputOf("pdfimages -list " + Quoted(sheet));
  EXPECT_EQ(std::count(images.begin(), images.end(), '\n'), 2) << "pictures in the page: " << images;
}

// Every pixel grey (a printer's black on white), and both black and white there.
void ExpectBlackOnWhite(const test_support::RgbImage& image) {
  ASSERT_GT(image.width, 0);
  std::size_t coloured = 0, black = 0, white = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const Rgb pixel = image.At(x, y);
      coloured += pixel.r != pixel.g || pixel.g != pixel.b;
      black += pixel.r < 64;
      white += pixel.r == 255;
    }
  }
  EXPECT_EQ(coloured, 0u);
  EXPECT_GT(black, 1000u);
  EXPECT_GT(white, static_cast<std::size_t>(image.width * image.height) / 2);
}

TEST(Worksheet, PdfAndSvgDrawBlackOnWhite) {
  FRACTALES_SKIP_WITHOUT_LINUX_TOOLS();
  const test_support::ScratchFolder scratch("sheet-drawn");
  WorksheetOptions options = SheetOf(5, 1, 4);
  const auto pdf = WrittenSheet(scratch, options, "s.pdf");
  ASSERT_EQ(std::system(("pdftoppm -r 50 -png -singlefile " + Quoted(pdf) + " " + Quoted(scratch / "pdf")).c_str()), 0);
  ExpectBlackOnWhite(test_support::ReadRgbPng(scratch / "pdf.png"));
  options.format = SheetFormat::kSvg;
  const auto svg = WrittenSheet(scratch, options, "s.svg");
  const std::string text = test_support::ReadWholeFile(svg);
  EXPECT_THAT(text, Not(HasSubstr("<image"))) << "an SVG sheet holds a picture";
  const std::size_t width = text.find("width=\"");
  ASSERT_NE(width, std::string::npos);
  EXPECT_NEAR(std::stod(text.substr(width + 7)), PageSizeOf(Paper::kA4).width, 0.001) << text.substr(0, 300);
  EXPECT_EQ(text.substr(text.find('"', width + 7) - 2, 2), "pt") << "a printable size, in points";
  ASSERT_EQ(std::system(("rsvg-convert -b white -z 0.7 " + Quoted(svg) + " -o " + Quoted(scratch / "svg.png")).c_str()), 0);
  ExpectBlackOnWhite(test_support::ReadRgbPng(scratch / "svg.png"));
}

// The part of an A4 page where the orders' boxes are, drawn by poppler at
// 600 dpi without smoothing, as a printer's dots: one byte a pixel
// (`pdftoppm -gray` writes a binary PGM, "P5 width height 255" and the pixels).
std::string DotsAt600Dpi(const std::filesystem::path& pdf, const std::filesystem::path& stem) {
  const std::string command = "pdftoppm -r 600 -gray -aa no -aaVector no -singlefile -y 3400 -H 2700 " + Quoted(pdf) + " " + Quoted(stem);
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  std::istringstream in(test_support::ReadWholeFile(stem.string() + ".pgm"));
  std::string magic;
  int width = 0, height = 0, levels = 0;
  in >> magic >> width >> height >> levels;
  in.get();
  EXPECT_EQ(magic, "P5");
  std::string pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), '\0');
  in.read(pixels.data(), static_cast<std::streamsize>(pixels.size()));
  EXPECT_EQ(in.gcount(), static_cast<std::streamsize>(pixels.size()));
  return pixels;
}

// A PDF sheet's curves are written apart from cairo, each order one path of
// the walk's own numbers under its box's transform, in a stream of their own
// after cairo's; a 600-dpi printer puts the same dots as for cairo's one
// stroke an order but along the curves' edges, where cairo's rounding of each
// point to a thousandth of a point moves a dot here and there (717 of 408,508
// black dots on A4 when this was written, in runs of at most 10 along an
// edge, and 6 single dots in the strokes' overlaps: poppler's fill leaves a
// pinhole or not). A stroke 15% wider, or other joins, move most edges. On
// either paper: the curves are turned up the other way from the paper's height.
TEST(Worksheet, PdfCurvesWrittenPrintAsCairoStrokesThem) {
  FRACTALES_SKIP_WITHOUT_LINUX_TOOLS();
  const test_support::ScratchFolder scratch("sheet-pdf-curves");
  for (const Paper paper : {Paper::kA4, Paper::kLetter}) {
    WorksheetOptions options = SheetOf(4, 4, 6);
    options.paper = paper;
    const std::string written = DotsAt600Dpi(WrittenSheet(scratch, options, "written.pdf"), scratch / "written");
    CairoStroker stroker(options.figure);
    const std::string byCairo =
        DotsAt600Dpi(WrittenSheet(scratch, options, "by-cairo.pdf", &stroker), scratch / "by-cairo");
    ASSERT_EQ(written.size(), byCairo.size());
    const auto black = static_cast<std::size_t>(std::count(byCairo.begin(), byCairo.end(), '\0'));
    ASSERT_GT(black, 100000u) << "hardly anything drawn";
    // The page's width in dots, from the paper's: the rows of `DotsAt600Dpi`.
    const auto width = static_cast<std::size_t>(std::ceil(PageSizeOf(paper).width / 72 * 600));
    ASSERT_EQ(written.size() % width, 0u);
    const auto onAnEdge = [&](std::size_t i) {
      const std::size_t x = i % width;
      for (const std::size_t j : {i - 1, i + 1, i - width, i + width}) {
        if (j < byCairo.size() && (j % width == x || j / width == i / width) && byCairo[j] != byCairo[i]) return true;
      }
      return false;
    };
    std::size_t differing = 0, inside = 0;
    for (std::size_t i = 0; i < written.size(); ++i) {
      if (written[i] == byCairo[i]) continue;
      ++differing;
      inside += !onAnEdge(i);
    }
    EXPECT_LT(differing, black / 250) << differing << " of " << black << " black dots differ";
    EXPECT_LT(inside, black / 20000) << inside << " differing dots off the curves' edges";
  }
}

// An SVG sheet's curves are written apart from cairo, as polylines of the
// walk's own numbers; drawn by librsvg at 300 dpi they look as cairo's own
// drawing of them. cairo rounds each point to a 256th of a point, which
// moves the smoothed edges of the curves by a little grey (at most 21 levels
// of 255 when this was written), never by an eighth of black.
TEST(Worksheet, SvgCurvesDrawAsCairoDrawsThem) {
  FRACTALES_SKIP_WITHOUT_LINUX_TOOLS();
  const test_support::ScratchFolder scratch("sheet-svg-curves");
  WorksheetOptions options = SheetOf(4, 4, 6);
  options.format = SheetFormat::kSvg;
  const auto drawnAt300Dpi = [&](const std::string& name, CurveStroker* stroker) {
    const auto svg = WrittenSheet(scratch, options, name + ".svg", stroker);
    const auto png = scratch / (name + ".png");
    const std::string command = "rsvg-convert -b white -z " + std::to_string(300.0 / 72) + " " + Quoted(svg) + " -o " + Quoted(png);
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return test_support::ReadRgbPng(png);
  };
  const test_support::RgbImage written = drawnAt300Dpi("written", nullptr);
  CairoStroker stroker(options.figure);
  const test_support::RgbImage byCairo = drawnAt300Dpi("by-cairo", &stroker);
  ASSERT_EQ(written.width, byCairo.width);
  ASSERT_EQ(written.height, byCairo.height);
  std::size_t black = 0, differing = 0, farApart = 0;
  int most = 0;
  for (std::size_t i = 0; i < written.rgb.size(); i += 3) {
    const int difference = std::abs(written.rgb[i] - byCairo.rgb[i]);
    black += byCairo.rgb[i] < 64;
    differing += difference > 0;
    farApart += difference > 32;
    most = std::max(most, difference);
  }
  EXPECT_GT(black, 100000u) << "hardly anything drawn";
  EXPECT_EQ(farApart, 0u) << differing << " pixels differ, by at most " << most;
}

// SOURCE_DATE_EPOCH sets the PDF's creation date, so that a sheet made twice
// is the same bytes; a value that is not whole seconds is not used.
void SetSourceDateEpoch(const char* value) { test_support::SetEnvironment("SOURCE_DATE_EPOCH", value); }

// The digits of the PDF's creation date, YYYYMMDDHHmmSS..., with or without
// the "D:" before them; empty when it has none.
std::string CreationDate(const std::vector<std::uint8_t>& pdf) {
  const std::string text(pdf.begin(), pdf.end());
  const std::string key = "/CreationDate (";
  const std::size_t at = text.find(key);
  if (at == std::string::npos) return {};
  std::string date = text.substr(at + key.size(), text.find(')', at) - at - key.size());
  if (date.starts_with("D:")) date.erase(0, 2);
  return date;
}

TEST(Worksheet, PdfCreationDateFollowsSourceDateEpoch) {
  struct Case {
    const char* epoch;
    const char* date;  // worked out by hand from 1970-01-01 UTC
  };
  const WorksheetOptions options = SheetOf(2, 1, 3);
  for (const Case& c : {Case{"0", "19700101000000"}, Case{"951782400", "20000229000000"},
                        Case{"1700000000", "20231114221320"}}) {
    SetSourceDateEpoch(c.epoch);
    const std::vector<std::uint8_t> first = EncodeWorksheet(BuiltInCatalogue().catalogue, options).value();
    const std::vector<std::uint8_t> second = EncodeWorksheet(BuiltInCatalogue().catalogue, options).value();
    EXPECT_TRUE(CreationDate(first).starts_with(c.date)) << c.epoch << ": " << CreationDate(first);
    EXPECT_EQ(first, second) << c.epoch;
  }
  for (const char* unusable : {"12x", "-5", "99999999999999"}) {
    SetSourceDateEpoch(unusable);
    const std::vector<std::uint8_t> sheet = EncodeWorksheet(BuiltInCatalogue().catalogue, options).value();
    const std::string date = CreationDate(sheet);
    EXPECT_EQ(date.size() >= 14 && !date.starts_with("1970"), true) << unusable << ": " << date;
  }
  SetSourceDateEpoch(nullptr);
}

}  // namespace
}  // namespace fractales
