// The worksheet read back as a reader and a printer see it: one page of the
// paper asked for, the table's numbers (or only its headings) in the PDF's
// text, every font embedded, no picture but vectors, and black on white once
// drawn by poppler and by librsvg.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>

#include "base/text.h"
#include "lesson/loaded_catalogue.h"
#include "lesson/figure_numbers.h"
#include "lesson/traced_figure.h"
#include "lesson/numbers_table.h"
#include "export/worksheet.h"
#include "system/file_writing.h"
#include "export/png_codec.h"
#include "render_test_support.h"

namespace fractales {
namespace {

// What a command prints on its standard output.
std::string OutputOf(const std::string& command) {
  std::string output;
#ifdef _WIN32
  const std::unique_ptr<FILE, int (*)(FILE*)> pipe(::_popen(command.c_str(), "r"), ::_pclose);
#else
  const std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
#endif
  if (!pipe) return output;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) output.append(buffer, n);
  return output;
}

std::filesystem::path WrittenSheet(const testing::ScratchFolder& scratch, const WorksheetOptions& options,
                                   const std::string& name) {
  const auto path = scratch / name;
  const Checked<void> written = WriteFileAtomically(path.string(), Worksheet(BuiltInCatalogue().catalogue, options));
  EXPECT_TRUE(written) << written.message();
  return path;
}

std::string Quoted(const std::filesystem::path& path) { return testing::ShellQuoted(path.string()); }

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
  const testing::ScratchFolder scratch("sheet-paper");
  struct Case {
    Paper paper;
    const char* size;
  };
  for (const Case& c : {Case{Paper::kA4, "595.276 x 841.89 pts (A4)"}, Case{Paper::kLetter, "612 x 792 pts (letter)"}}) {
    WorksheetOptions options = SheetOf(3, 1, 5);
    options.paper = c.paper;
    const std::string info = OutputOf("pdfinfo " + Quoted(WrittenSheet(scratch, options, "sheet.pdf")));
    const std::size_t pages = info.find("Pages:");
    ASSERT_NE(pages, std::string::npos) << info;
    EXPECT_EQ(std::stoi(info.substr(pages + 6)), 1) << info;
    EXPECT_NE(info.find(c.size), std::string::npos) << info;
  }
}

std::string Printed(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// The cells of figure 2's orders worked out apart from the sheet's own
// numbers: 3 x 4^(n-1) segments of the catalogue's side length, and the area
// by the shoelace formula over the exported walk.
std::vector<std::string> SnowflakeCells(int order) {
  const Figure figure = BuiltInCatalogue().catalogue.figures[2];
  const auto segments = [](int n) { return 3.0 * std::pow(4.0, n - 1); };
  const auto perimeter = [&](int n) { return segments(n) * figure.sideLengths[static_cast<std::size_t>(n)]; };
  const auto area = [](int n) {
    return EnclosedArea(DrawFigureForExport(BuiltInCatalogue().catalogue, 2, n, n).walks.front().points);
  };
  return {Printed("%.0f", segments(order)), ShortestFloatText(figure.sideLengths[static_cast<std::size_t>(order)]),
          Printed("%.2f", perimeter(order)), Printed("%.1f", area(order)),
          Printed("%.4f", perimeter(order) / perimeter(order - 1)), Printed("%.4f", area(order) / area(order - 1))};
}

TEST(Worksheet, PdfTextHoldsTheTableInEitherLanguage) {
  FRACTALES_SKIP_WITHOUT_LINUX_TOOLS();
  const testing::ScratchFolder scratch("sheet-text");
  for (const Language language : {Language::kSpanish, Language::kEnglish}) {
    WorksheetOptions options = SheetOf(2, 2, 5);
    options.language = language;
    const bool spanish = language == Language::kSpanish;
    const std::string text = OutputOf("pdftotext -layout " + Quoted(WrittenSheet(scratch, options, "s.pdf")) + " -");
    SCOPED_TRACE(text);
    EXPECT_NE(text.find(spanish ? "Figura 2: un triángulo" : "Figure 2: a triangle"), std::string::npos);
    EXPECT_NE(text.find(spanish ? "Perímetro" : "Perimeter"), std::string::npos);
    EXPECT_NE(text.find("log 4 / log 3 = " + std::string(spanish ? "1,2619" : "1.2619")), std::string::npos);
    for (int order = 2; order <= 5; ++order) {
      EXPECT_NE(text.find((spanish ? "Orden " : "Order ") + std::to_string(order)), std::string::npos);
      for (const std::string& number : SnowflakeCells(order)) {
        const std::string cell = spanish ? WithDecimalComma(number) : number;
        EXPECT_NE(text.find(cell), std::string::npos) << "order " << order << ": " << cell;
      }
    }
    EXPECT_EQ(text.find(spanish ? "Orden 1" : "Order 1"), std::string::npos) << "order 1 was not asked for";
    EXPECT_EQ(text.find(spanish ? "Orden 6" : "Order 6"), std::string::npos) << "order 6 was not asked for";
  }
}

TEST(Worksheet, BlankSheetKeepsTheHeadingsAndLeavesTheCellsEmpty) {
  FRACTALES_SKIP_WITHOUT_LINUX_TOOLS();
  const testing::ScratchFolder scratch("sheet-blank");
  const FigureNumbers numbers = NumbersOfFigure(BuiltInCatalogue().catalogue, 4);
  WorksheetOptions options = SheetOf(4, 1, 6);
  options.blank = true;
  const std::string text = OutputOf("pdftotext -layout " + Quoted(WrittenSheet(scratch, options, "s.pdf")) + " -");
  EXPECT_NE(text.find("Segmentos"), std::string::npos) << text;
  EXPECT_NE(text.find("Orden 6"), std::string::npos) << text;
  EXPECT_EQ(text.find("1,7712"), std::string::npos) << text;
  for (const OrderNumbers& order : numbers.orders) {
    EXPECT_EQ(text.find(WithDecimalComma(OrderCells(order)[4])), std::string::npos) << "an area is filled in: " << text;
    EXPECT_EQ(text.find(std::to_string(order.segments) + " "), std::string::npos) << text;
  }
}

TEST(Worksheet, PdfEmbedsItsFontsAndHasNoPictures) {
  FRACTALES_SKIP_WITHOUT_LINUX_TOOLS();
  const testing::ScratchFolder scratch("sheet-fonts");
  const auto sheet = WrittenSheet(scratch, SheetOf(1, 1, 4), "s.pdf");
  const std::vector<std::string> fonts = [&] {
    std::vector<std::string> lines;
    std::istringstream in(OutputOf("pdffonts " + Quoted(sheet)));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }();
  ASSERT_GT(fonts.size(), 2u) << "no fonts listed";
  for (std::size_t i = 2; i < fonts.size(); ++i) {
    EXPECT_NE(fonts[i].find(" yes "), std::string::npos) << "not embedded: " << fonts[i];
  }
  const std::string images = OutputOf("pdfimages -list " + Quoted(sheet));
  EXPECT_EQ(std::count(images.begin(), images.end(), '\n'), 2) << "pictures in the page: " << images;
}

// Every pixel grey (a printer's black on white), and both black and white there.
void ExpectBlackOnWhite(const testing::RgbImage& image) {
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
  const testing::ScratchFolder scratch("sheet-drawn");
  WorksheetOptions options = SheetOf(5, 1, 4);
  const auto pdf = WrittenSheet(scratch, options, "s.pdf");
  ASSERT_EQ(std::system(("pdftoppm -r 50 -png -singlefile " + Quoted(pdf) + " " + Quoted(scratch / "pdf")).c_str()), 0);
  ExpectBlackOnWhite(testing::ReadRgbPng(scratch / "pdf.png"));
  options.format = SheetFormat::kSvg;
  const auto svg = WrittenSheet(scratch, options, "s.svg");
  const std::string text = testing::ReadWholeFile(svg);
  EXPECT_EQ(text.find("<image"), std::string::npos) << "an SVG sheet holds a picture";
  const std::size_t width = text.find("width=\"");
  ASSERT_NE(width, std::string::npos);
  EXPECT_NEAR(std::stod(text.substr(width + 7)), PageSizeOf(Paper::kA4).width, 0.001) << text.substr(0, 300);
  EXPECT_EQ(text.substr(text.find('"', width + 7) - 2, 2), "pt") << "a printable size, in points";
  ASSERT_EQ(std::system(("rsvg-convert -b white -z 0.7 " + Quoted(svg) + " -o " + Quoted(scratch / "svg.png")).c_str()), 0);
  ExpectBlackOnWhite(testing::ReadRgbPng(scratch / "svg.png"));
}

}  // namespace
}  // namespace fractales
