// The worksheet's page as a class sees it, for every built-in figure, in
// Spanish and English, on A4 and Letter, the answer key and the blank sheet:
// one page; its orders' pictures large enough to show the curve (read from
// the SVG sheet's own curves: their points through their transforms), each
// inside the page's margins and clear of the others and of every word that
// poppler finds on the PDF sheet; an "Order k" under each order the table
// shows; and notes that name no order but those.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "export/worksheet.h"
#include "lesson/tracing/loaded_catalogue.h"
#include "render_test_support.h"
#include "run_command.h"

namespace fractales {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// A picture this wide at least, in millimetres: a curve of 30 mm on paper
// shows a snowflake's fourth order's notches (each under a millimetre)
// apart; a box of about 8 mm shows a blur.
constexpr double kLeastPictureMillimetres = 25;
constexpr double kPointsPerMillimetre = 72 / 25.4;
constexpr double kMargin = 20;  // no mark nearer the paper's edge, in points

struct Rect {
  double left = 1e300, top = 1e300, right = -1e300, bottom = -1e300;
  double Width() const { return right - left; }
  double Height() const { return bottom - top; }
  bool Meets(const Rect& other) const {
    return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
  }
};

struct Word {
  Rect box;
  std::string text;
};

double Attribute(const std::string& element, const std::string& name) {
  const std::size_t at = element.find(" " + name + "=\"");
  if (at == std::string::npos) return NAN;
  return std::stod(element.substr(at + name.size() + 3));
}

// The words poppler reads on the page, with their boxes in points from the
// top left corner.
std::vector<Word> WordsOf(const std::string& bboxHtml) {
  std::vector<Word> words;
  for (std::size_t at = 0; (at = bboxHtml.find("<word ", at)) != std::string::npos;) {
    const std::size_t close = bboxHtml.find('>', at), end = bboxHtml.find("</word>", at);
    const std::string element = bboxHtml.substr(at, close - at);
    Word word;
    word.box = {Attribute(element, "xMin"), Attribute(element, "yMin"), Attribute(element, "xMax"),
                Attribute(element, "yMax")};
    word.text = bboxHtml.substr(close + 1, end - close - 1);
    words.push_back(word);
    at = end;
  }
  return words;
}

// Each curve of the SVG sheet, its points as the page places them: the
// points of a polyline through its matrix(s 0 0 s x y).
std::vector<Rect> CurvesOf(const std::string& svg) {
  std::vector<Rect> curves;
  for (std::size_t at = 0; (at = svg.find("<polyline ", at)) != std::string::npos;) {
    const std::size_t matrix = svg.find("matrix(", at), points = svg.find("points=\"", at);
    const std::size_t end = svg.find('"', points + 8);
    std::istringstream transform(svg.substr(matrix + 7, svg.find(')', matrix) - matrix - 7));
    double a, b, c, d, e, f;
    transform >> a >> b >> c >> d >> e >> f;
    EXPECT_EQ(b, 0);
    EXPECT_EQ(c, 0);
    std::istringstream list(svg.substr(points + 8, end - points - 8));
    Rect curve;
    double x, y;
    char comma;
    while (list >> x >> comma >> y) {
      curve.left = std::min(curve.left, a * x + e);
      curve.right = std::max(curve.right, a * x + e);
      curve.top = std::min(curve.top, d * y + f);
      curve.bottom = std::max(curve.bottom, d * y + f);
    }
    curves.push_back(curve);
    at = end;
  }
  return curves;
}

struct Sheet {
  Language language;
  Paper paper;
  BlankSheet blank;
};

std::string NameOf(const Sheet& sheet) {
  return std::string(CodeOf(sheet.language)) + (sheet.paper == Paper::kA4 ? " a4" : " letter") +
         (sheet.blank == BlankSheet::kNone ? " key" : " blank");
}

std::vector<Sheet> EverySheet() {
  std::vector<Sheet> sheets;
  for (const Language language : {Language::kSpanish, Language::kEnglish}) {
    for (const Paper paper : {Paper::kA4, Paper::kLetter}) {
      for (const BlankSheet blank : {BlankSheet::kNone, BlankSheet::kFirstOrder}) sheets.push_back({language, paper, blank});
    }
  }
  return sheets;
}

std::filesystem::path Written(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return path;
}

class WorksheetLayout : public testing::TestWithParam<int> {};

TEST_P(WorksheetLayout, OnePageWithLargeOrdersClearOfTheTextAndNotesOfTheTablesOrders) {
  FRACTALES_SKIP_WITHOUT_LINUX_TOOLS();
  const int figure = GetParam();
  const FigureCatalogue catalogue = BuiltInCatalogue().catalogue;
  // The step-by-step show's orders, which the sheet shows by default.
  const int last = catalogue.figures[static_cast<std::size_t>(figure)].stepLimit + 1;
  const test_support::ScratchFolder scratch("sheet-layout-" + std::to_string(figure));
  for (const Sheet& sheet : EverySheet()) {
    SCOPED_TRACE("figure " + std::to_string(figure) + " " + NameOf(sheet));
    WorksheetOptions options;
    options.figure = figure;
    options.firstOrder = 1;
    options.lastOrder = last;
    options.paper = sheet.paper;
    options.language = sheet.language;
    options.blank = sheet.blank;
    const auto pdf = Written(scratch / "sheet.pdf", EncodeWorksheet(catalogue, options).value());
    options.format = SheetFormat::kSvg;
    const Bytes svgBytes = EncodeWorksheet(catalogue, options).value();
    const std::string svg(svgBytes.begin(), svgBytes.end());

    const test_support::CommandResult info = test_support::RunFractalesTool("pdfinfo", "sheet.pdf", scratch);
    ASSERT_EQ(info.status, 0) << info.err;
    const std::size_t pages = info.out.find("Pages:");
    ASSERT_NE(pages, std::string::npos) << info.out;
    EXPECT_EQ(std::stoi(info.out.substr(pages + 6)), 1);
    const double pageWidth = sheet.paper == Paper::kA4 ? 210 * kPointsPerMillimetre : 8.5 * 72;
    const double pageHeight = sheet.paper == Paper::kA4 ? 297 * kPointsPerMillimetre : 11 * 72;
    const Rect page{kMargin, kMargin, pageWidth - kMargin, pageHeight - kMargin};

    const test_support::CommandResult bbox = test_support::RunFractalesTool("pdftotext", "-bbox sheet.pdf -", scratch);
    ASSERT_EQ(bbox.status, 0) << bbox.err;
    const std::vector<Word> words = WordsOf(bbox.out);
    ASSERT_GT(words.size(), 100u);
    for (const Word& word : words) {
      EXPECT_TRUE(word.box.left >= page.left && word.box.right <= page.right && word.box.top >= page.top &&
                  word.box.bottom <= page.bottom)
          << word.text << " at " << word.box.left << ", " << word.box.top;
    }

    const std::vector<Rect> curves = CurvesOf(svg);
    ASSERT_EQ(curves.size(), static_cast<std::size_t>(last));
    double widest = 0;
    for (std::size_t i = 0; i < curves.size(); ++i) {
      const Rect& curve = curves[i];
      widest = std::max({widest, curve.Width(), curve.Height()});
      EXPECT_TRUE(curve.left >= page.left && curve.right <= page.right && curve.top >= page.top &&
                  curve.bottom <= page.bottom)
          << "order " << i + 1;
      for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(curve.Meets(curves[j])) << "orders " << j + 1 << ", " << i + 1;
      for (const Word& word : words) EXPECT_FALSE(curve.Meets(word.box)) << "order " << i + 1 << ", " << word.text;
    }
    EXPECT_GE(widest / kPointsPerMillimetre, kLeastPictureMillimetres);

    // "Order k" for each order shown, and nothing of any other.
    const test_support::CommandResult raw = test_support::RunFractalesTool("pdftotext", "-raw sheet.pdf -", scratch);
    ASSERT_EQ(raw.status, 0) << raw.err;
    const bool spanish = sheet.language == Language::kSpanish;
    std::string text = std::regex_replace(raw.out, std::regex(R"(\s+)"), " ");
    for (int order = 1; order <= last; ++order) {
      EXPECT_THAT(text, HasSubstr((spanish ? "Orden " : "Order ") + std::to_string(order) + " ")) << order;
    }
    EXPECT_THAT(text, Not(HasSubstr((spanish ? "Orden " : "Order ") + std::to_string(last + 1) + " ")));
    // The notes, from the first to the questions' heading, name only the
    // table's orders.
    const std::size_t notes = text.find(spanish ? "Nota: " : "Note: ");
    if (sheet.blank != BlankSheet::kNone) {
      EXPECT_EQ(notes, std::string::npos);
      continue;
    }
    if (notes == std::string::npos) continue;
    const std::string noted = text.substr(notes, text.find(spanish ? "Preguntas" : "Questions", notes) - notes);
    const std::regex naming(spanish ? R"((?:orden|órdenes|al) (\d+))" : R"((?:order|orders) (\d+))");
    for (std::sregex_iterator it(noted.begin(), noted.end(), naming), end; it != end; ++it) {
      const int named = std::stoi((*it)[1]);
      EXPECT_TRUE(named >= 1 && named <= last) << it->str() << " in " << noted;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryFigure, WorksheetLayout, testing::Range(1, 7));

}  // namespace
}  // namespace fractales
