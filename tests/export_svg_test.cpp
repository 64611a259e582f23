// The SVG export read back: one group per order in its palette colour, a
// polyline through every turtle position, written so that it reads back to
// the very same floats; and a real SVG renderer draws it where the pixels are.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>

#include "base/rounding.h"
#include "base/text.h"
#include "lesson/tracing/loaded_catalogue.h"
#include "lesson/tracing/traced_figure.h"
#include "export/svg_writer.h"
#include "render_test_support.h"

namespace fractales {
namespace {

using ::testing::HasSubstr;

using test_support::OrderColour;

struct SvgGroup {
  std::string stroke;
  std::vector<PointF> points;
};

// Attributes stay as the text in the file, so the test compares their exact spelling; one that is
// not found is left empty.
struct SvgFile {
  std::string width, height, title, desc, background;
  std::vector<SvgGroup> groups;
};

// The text between `open` and `close` after `from`; moves `from` past it.
std::string Between(const std::string& text, const std::string& open, const std::string& close, std::size_t& from) {
  const std::size_t start = text.find(open, from);
  // When either mark is missing, `from` keeps its value and the result is empty, which is how the
  // loop in `ParseSvg` learns that no group is left.
  if (start == std::string::npos) return {};
  // The search for `close` starts after `open`, because `open` may itself contain it: `width="`
  // ends in the very quote that closes the value.
  const std::size_t end = text.find(close, start + open.size());
  if (end == std::string::npos) return {};
  from = end + close.size();
  return text.substr(start + open.size(), end - start - open.size());
}

std::string Between(const std::string& text, const std::string& open, const std::string& close) {
  std::size_t from = 0;
  return Between(text, open, close, from);
}

// The whole text has to be one number: the check on `ptr` refuses anything trailing. `from_chars`
// ignores the locale, so the decimal mark is always a point. After a failed parse the value is
// still NaN, which equals nothing in later comparisons.
float ReadFloat(std::string_view text) {
  float value = NAN;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  EXPECT_TRUE(result.ec == std::errc{} && result.ptr == text.data() + text.size()) << "not a float: " << text;
  return value;
}

// Pairs are parted by one blank. In "1,2 3,4" the first pair ends at 3, the second starts at 4 and
// ends at the text's size, 7; `at` then becomes 8 and the loop stops.
std::vector<PointF> ReadPoints(const std::string& text) {
  std::vector<PointF> points;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    const std::string_view pair(text.data() + at, end - at);
    const std::size_t comma = pair.find(',');
    points.push_back({ReadFloat(pair.substr(0, comma)), ReadFloat(pair.substr(comma + 1))});
    at = end + 1;
  }
  return points;
}

SvgFile ParseSvg(const std::string& text) {
  SvgFile svg;
  // Width and height are looked up inside the root tag only, so that the same attributes on a
  // later element cannot be taken for them.
  const std::string root = Between(text, "<svg ", ">");
  svg.width = Between(root, "width=\"", "\"");
  svg.height = Between(root, "height=\"", "\"");
  svg.title = Between(text, "<title>", "</title>");
  svg.desc = Between(text, "<desc>", "</desc>");
  svg.background = Between(Between(text, "<rect ", "/>"), "fill=\"", "\"");
  std::size_t from = 0;
  for (;;) {
    // Each call moves `from` past the group's end tag, so the groups come out in file order. The
    // first end tag closes the group, which holds only while groups are not nested.
    const std::string group = Between(text, "<g ", "</g>", from);
    if (group.empty()) break;
    svg.groups.push_back({Between(group, "stroke=\"", "\""), ReadPoints(Between(group, "points=\"", "\""))});
  }
  return svg;
}

std::string HexOf(const Rgb& c) {
  // A hash sign, six hex digits and the closing null fill the eight characters exactly.
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
  return text;
}

float Distance(PointF a, PointF b) { return std::hypot(a.x - b.x, a.y - b.y); }

struct RenderCase {
  int figure, firstOrder, lastOrder;
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter of a
// failing case, in place of its raw bytes.
void PrintTo(const RenderCase& c, std::ostream* out) {
  *out << "figure " << c.figure << ", orders " << c.firstOrder << "-" << c.lastOrder;
}

constexpr RenderCase kCases[] = {{1, 1, 1}, {2, 1, 4}, {3, 2, 6}, {4, 6, 6}, {5, 4, 5}, {6, 7, 7}};

class ExportSvg : public ::testing::TestWithParam<RenderCase> {};

TEST_P(ExportSvg, ReadsBackAsTheTurtlesWalkInTheOrdersColours) {
  const RenderCase c = GetParam();
  const std::string orders = std::to_string(c.firstOrder) + "-" + std::to_string(c.lastOrder);
  // The figure and orders are in the name, so cases run side by side do not write to the same
  // folder name.
  const test_support::ScratchFolder scratch("svg-" + std::to_string(c.figure) + "-" + orders);
  const auto file = scratch / "figure.svg";
  const test_support::CommandResult run = test_support::RunWithArguments(
      {"render", "--figure", std::to_string(c.figure), "--orders", orders, "--out", file.string()}, scratch);
  ASSERT_EQ(run.status, 0) << run.err;
  const SvgFile svg = ParseSvg(test_support::ReadWholeFile(file));

  EXPECT_EQ(svg.width, "640");
  EXPECT_EQ(svg.height, "480");
  EXPECT_EQ(svg.background, "#000000");
  EXPECT_THAT(svg.title, HasSubstr("Figure " + std::to_string(c.figure))) << svg.title;
  // The same orders drawn directly, without going through the file, are the reference for the
  // segment count, the points and the pixels.
  const FigureDrawing drawing = DrawFigureForExport(BuiltInCatalogue().catalogue, c.figure, c.firstOrder, c.lastOrder);
  EXPECT_THAT(svg.desc, HasSubstr(std::to_string(drawing.SegmentCount()) + " segments")) << svg.desc;

  const Figure figure = BuiltInCatalogue().catalogue.figures[static_cast<std::size_t>(c.figure)];
  const PointF start{static_cast<float>(figure.startX), static_cast<float>(figure.startY)};
  ASSERT_EQ(svg.groups.size(), static_cast<std::size_t>(c.lastOrder - c.firstOrder + 1));
  PointF orderStart = start;
  for (std::size_t i = 0; i < svg.groups.size(); ++i) {
    const int order = c.firstOrder + static_cast<int>(i);
    SCOPED_TRACE("order " + std::to_string(order));
    const SvgGroup& group = svg.groups[i];
    EXPECT_EQ(group.stroke, HexOf(Palette8Bit()[static_cast<std::size_t>(OrderColour(order))]));
    const std::int64_t segments = test_support::kDocumentedSegments[static_cast<std::size_t>(c.figure)][static_cast<std::size_t>(order)];
    // A polyline of n segments has n + 1 points, the starting one included.
    ASSERT_EQ(static_cast<std::int64_t>(group.points.size()), segments + 1);
    // Each order starts where the previous one stopped and closes on itself.
    EXPECT_EQ(group.points.front().x, orderStart.x);
    EXPECT_EQ(group.points.front().y, orderStart.y);
    // Closing is measured from the figure's own start, not from this order's, so drift adding up
    // from order to order would show. It needs a tolerance because the end is reached by adding
    // many rounded steps.
    EXPECT_LT(Distance(group.points.back(), start), 1e-3f);
    const float side = figure.sideLengths[static_cast<std::size_t>(order)];
    for (std::size_t p = 1; p < group.points.size(); ++p) {
      ASSERT_NEAR(Distance(group.points[p - 1], group.points[p]), side, 1e-3f) << "segment " << p;
    }
    // The very floats the tracer computed, not approximations of them.
    const OrderWalk& walk = drawing.walks[i];
    for (std::size_t p = 0; p < group.points.size(); ++p) {
      ASSERT_EQ(group.points[p].x, walk.points[p].x) << "point " << p;
      ASSERT_EQ(group.points[p].y, walk.points[p].y) << "point " << p;
    }
    orderStart = group.points.back();
  }
  // The last order lies on top: every vertex's pixel shows its colour.
  for (const PointF& point : svg.groups.back().points) {
    // Pixels are stored row by row, so the index is y times the width plus x. Only the last order
    // is looked up, since later orders may paint over the pixels of earlier ones.
    const auto x = static_cast<std::size_t>(RoundHalfEven(point.x));
    const auto y = static_cast<std::size_t>(RoundHalfEven(point.y));
    ASSERT_EQ((*drawing.pixels)[y * kScreenWidth + x], OrderColour(c.lastOrder)) << point.x << "," << point.y;
  }
}

// GoogleTest allows only letters, digits and underscores in these names, so the range is spelt
// out: {2, 1, 4} becomes Figure2Orders1To4.
INSTANTIATE_TEST_SUITE_P(Figures, ExportSvg, ::testing::ValuesIn(kCases), [](const auto& info) {
  return "Figure" + std::to_string(info.param.figure) + "Orders" + std::to_string(info.param.firstOrder) + "To" +
         std::to_string(info.param.lastOrder);
});

// Significant digits of a decimal text, leading zeros and exponent left out.
int SignificantDigits(const std::string& text) {
  // The exponent is cut off first, so "3e+07" counts as the single digit 3.
  const std::string mantissa = text.substr(0, text.find_first_of("eE"));
  std::string digits;
  for (const char c : mantissa) {
    if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
  }
  const std::size_t first = digits.find_first_not_of('0');
  // A text of zeros only still has one digit to show.
  if (first == std::string::npos) return 1;
  // "0.01" gives the digits 001 and here becomes 1. Without a decimal point trailing zeros go too,
  // so "30000000" and "3e+07" both count as one digit.
  digits = digits.substr(first);
  // Trailing zeros of a whole number are not significant either.
  if (mantissa.find('.') == std::string::npos) digits.erase(digits.find_last_not_of('0') + 1);
  return static_cast<int>(digits.size());
}

// The fewest significant digits that read back to `value`.
int FewestDigitsThatReadBack(float value) {
  // Nine significant digits tell any two floats apart, so the loop ends by then for a finite
  // value. It must not be given NaN, which never equals what is read back.
  for (int digits = 1;; ++digits) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
    if (std::strtof(text, nullptr) == value) return digits;
  }
}

TEST(ExportSvgNumbers, EveryCoordinateIsTheShortestTextOfItsFloat) {
  const FigureDrawing drawing = DrawFigureForExport(BuiltInCatalogue().catalogue, 4, 3, 3);
  std::vector<float> values{0.1f, 1e-8f, -2.5f, 16384.0f, 3.0e7f};
  for (const PointF& point : drawing.walks.front().points) {
    values.push_back(point.x);
    values.push_back(point.y);
  }
  for (const float value : values) {
    const std::string text = ShortestFloatText(value);
    EXPECT_EQ(ReadFloat(text), value) << text;
    // Reading back alone would also pass for a text with needless digits, and a short text alone
    // might be a different float; the two checks together demand the shortest exact one.
    EXPECT_EQ(SignificantDigits(text), FewestDigitsThatReadBack(value)) << text;
  }
}

// rsvg-convert draws the SVG where the exported PNG has its pixels: every
// pixel it paints lies within two pixels of a pixel of the PNG, and every
// pixel of the PNG has paint within one pixel, in the order's colour only.
TEST(ExportSvgRenderer, RsvgConvertDrawsTheFigureWhereThePngHasIt) {
  FRACTALES_SKIP_WITHOUT_LINUX_TOOLS();
  const test_support::ScratchFolder scratch("svg-rsvg-convert");
  const auto svg = scratch / "figure.svg";
  const auto png = scratch / "figure.png";
  const auto raster = scratch / "raster.png";
  for (const auto& out : {svg, png}) {
    const test_support::CommandResult run =
        test_support::RunWithArguments({"render", "--figure", "3", "--orders", "3", "--out", out.string()}, scratch);
    ASSERT_EQ(run.status, 0) << run.err;
  }
  // The command goes through a shell, so the paths are quoted to stay single arguments.
  const std::string convert = "rsvg-convert " + test_support::ShellQuoted(svg.string()) + " -o " +
                              test_support::ShellQuoted(raster.string());
  ASSERT_EQ(std::system(convert.c_str()), 0) << "rsvg-convert failed (./dev test installs librsvg2-bin)";
  const test_support::RgbImage drawn = test_support::ReadRgbPng(raster);
  const test_support::RgbImage exported = test_support::ReadRgbPng(png);
  // The loops below visit every screen position in the raster, so its size has to match first.
  ASSERT_EQ(drawn.width, kScreenWidth);
  ASSERT_EQ(drawn.height, kScreenHeight);
  ASSERT_EQ(exported.width, kScreenWidth);

  const Rgb black = Palette8Bit()[0];
  const Rgb red = Palette8Bit()[static_cast<std::size_t>(OrderColour(3))];
  // Any difference from black counts, so even the faintest smoothed edge is lit.
  const auto lit = [&](const test_support::RgbImage& image, int x, int y) { return !(image.At(x, y) == black); };
  // Looks through a square around the pixel, 5 by 5 for a reach of 2, diagonals included.
  // Positions outside the image are skipped, so pixels at the border can be asked about too.
  const auto litNear = [&](const test_support::RgbImage& image, int x, int y, int reach) {
    for (int dy = -reach; dy <= reach; ++dy) {
      for (int dx = -reach; dx <= reach; ++dx) {
        const int nx = x + dx, ny = y + dy;
        if (nx >= 0 && ny >= 0 && nx < image.width && ny < image.height && lit(image, nx, ny)) return true;
      }
    }
    return false;
  };
  int painted = 0;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (lit(drawn, x, y)) {
        ++painted;
        const Rgb c = drawn.At(x, y);
        // Red blended over black lowers only the red part, so a smoothed edge keeps green and blue
        // at zero and is no brighter than the full colour.
        ASSERT_TRUE(c.g == 0 && c.b == 0 && c.r <= red.r) << "not a shade of the order's red at " << x << "," << y;
        ASSERT_TRUE(litNear(exported, x, y, 2)) << "paint far from the figure at " << x << "," << y;
      }
      // The opposite direction is needed as well: a raster with most of the figure missing would
      // pass the check above, and one painted red all over would pass this one.
      if (lit(exported, x, y)) {
        ASSERT_TRUE(litNear(drawn, x, y, 1)) << "figure pixel left unpainted at " << x << "," << y;
      }
    }
  }
  // Two black images would pass both checks without a single pixel compared, so a minimum of paint
  // is required.
  EXPECT_GT(painted, 400);
}

}  // namespace
}  // namespace fractales
