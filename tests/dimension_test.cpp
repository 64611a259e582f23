// The measured dimension: the built-in figures against their similarity
// dimensions (and figure 4's overlap, figures 3 and 6 touching), the log-log
// chart, pictures of a square, a line and a noisy photograph, and
// render --dimension end to end with its bad input.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <png.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>

#include "lesson/measurement/box_count.h"
#include "lesson/measurement/dimension_chart.h"
#include "lesson/measurement/dimension_table.h"
#include "lesson/measurement/figure_dimension.h"
#include "lesson/numbers/figure_numbers.h"
#include "lesson/measurement/measure_answer.h"
#include "lesson/tracing/loaded_catalogue.h"
#include "render_test_support.h"

namespace fractales {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

const FigureCatalogue& Catalogue() {
  static const FigureCatalogue catalogue = BuiltInCatalogue().catalogue;
  return catalogue;
}

double KochDimension() { return std::log(4.0) / std::log(3.0); }

TEST(FigureDimension, TheSnowflakeMeasuresItsSimilarityDimension) {
  const FigureDimension measured = MeasureFigureDimension(Catalogue(), 2, 6, 6);
  ASSERT_EQ(measured.orders.size(), 1u);
  ASSERT_TRUE(measured.similarity);
  EXPECT_NEAR(*measured.similarity, KochDimension(), 1e-12);
  const OrderDimension& order = measured.orders[0];
  EXPECT_EQ(order.segments, 3 * 1024);
  ASSERT_TRUE(order.boxes.dimension && order.pixels.dimension && order.ruler.dimension);
  EXPECT_NEAR(*order.boxes.dimension, KochDimension(), 0.01 * KochDimension());
  EXPECT_NEAR(*order.pixels.dimension, KochDimension(), 0.06 * KochDimension());
  EXPECT_NEAR(*order.ruler.dimension, KochDimension(), 0.03 * KochDimension());
  EXPECT_GT(*order.boxes.r2, 0.99);
  EXPECT_TRUE(order.notes.empty());
  // Sizes: 380 / 3^k from the first within a quarter of the width (the
  // snowflake is 380 · 2 / √3 high) down to the segment, 380 / 3^5.
  const double height = 380 * 2 / std::sqrt(3.0);
  ASSERT_EQ(order.boxes.sizes.size(), 4u);
  for (std::size_t i = 0; i < order.boxes.sizes.size(); ++i) {
    EXPECT_NEAR(order.boxes.sizes[i], 380 / std::pow(3.0, static_cast<double>(i + 2)), 1e-9);
  }
  EXPECT_LE(order.boxes.sizes[0], height / 4);
  EXPECT_GT(order.boxes.sizes[0] * 3, height / 4);
  // The dividers land on the corners of each order: 3 · 4^k steps of 380 / 3^k.
  ASSERT_EQ(order.ruler.steps.size(), 6u);
  for (std::size_t k = 0; k < order.ruler.steps.size(); ++k) {
    EXPECT_NEAR(order.ruler.steps[k], 3 * std::pow(4.0, static_cast<double>(k)), 1e-6) << "k " << k;
  }
}

TEST(FigureDimension, FigureFoursOverlappingCopiesMeasureBelowTheFormula) {
  const FigureDimension measured = MeasureFigureDimension(Catalogue(), 4, 3, 6);
  ASSERT_EQ(measured.orders.size(), 4u);
  // Distinct segments of orders 3 to 6, as counted for the lesson on overlaps.
  const std::int64_t distinct[] = {246, 1374, 7554, 41298};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(measured.orders[i].distinctSegments, distinct[i]);
  const OrderDimension& sixth = measured.orders[3];
  EXPECT_EQ(sixth.segments, 100842);
  ASSERT_TRUE(sixth.boxes.dimension);
  EXPECT_GE(*sixth.boxes.dimension, 1.45);
  EXPECT_LE(*sixth.boxes.dimension, 1.62);
  ASSERT_EQ(sixth.notes.size(), 1u);
  EXPECT_EQ(sixth.notes[0].kind, DimensionNoteKind::kOverlap);
  const std::string note = NoteText(measured, sixth.notes[0], Language::kEnglish);
  EXPECT_EQ(note.rfind("the copies overlap: measured 1.", 0), 0u) << note;
  EXPECT_THAT(note, HasSubstr("below log 7 / log 3 = 1.77"));
}

// Figures 3 and 6 touch themselves at corners, their copies never
// overlapping: where they measure far from log N / log S the note says they
// touch, not that they overlap. Which orders touch is checked against the
// lesson's shape of each walk, worked out on the walk's own lattice.
TEST(FigureDimension, CurvesThatTouchThemselvesAreSaidToTouch) {
  for (const int figure : {3, 6}) {
    SCOPED_TRACE("figure " + std::to_string(figure));
    const FigureNumbers numbers = NumbersOfFigure(Catalogue(), figure);
    ASSERT_TRUE(numbers.firstTouchOrder);
    EXPECT_FALSE(numbers.firstOverlapOrder);
    const FigureDimension measured = MeasureFigureDimension(Catalogue(), figure, 1, 6);
    bool far = false;
    for (const OrderDimension& order : measured.orders) {
      SCOPED_TRACE("order " + std::to_string(order.order));
      EXPECT_EQ(order.touches, order.order >= *numbers.firstTouchOrder);
      EXPECT_EQ(order.distinctSegments, order.segments);
      // The lesson document's measurement is the same boxes, with the same notes.
      const OrderDimension boxes = MeasureBoxDimension(Catalogue(), figure, order.order);
      EXPECT_EQ(boxes.boxes.counts, order.boxes.counts);
      ASSERT_EQ(boxes.notes.size(), order.notes.size());
      for (std::size_t i = 0; i < boxes.notes.size(); ++i) EXPECT_EQ(boxes.notes[i].kind, order.notes[i].kind);
      for (const DimensionNote& note : order.notes) {
        const std::string text = NoteText(measured, note, Language::kEnglish);
        EXPECT_THAT(text, Not(HasSubstr("overlap:")));
        if (note.kind == DimensionNoteKind::kTooFewOrders) continue;
        far = true;
        EXPECT_EQ(note.kind, DimensionNoteKind::kTouch);
        EXPECT_EQ(text.rfind("the curve touches itself at points (its copies do not overlap): measured ", 0), 0u) << text;
      }
    }
    if (figure == 6) {
      EXPECT_TRUE(far) << "figure 6 measures 1.34, 6% above log 4 / log 3";
    }
  }
}

TEST(FigureDimension, MinkowskisIslandAndTheFirstOrders) {
  const FigureDimension minkowski = MeasureFigureDimension(Catalogue(), 5, 1, 5);
  ASSERT_EQ(minkowski.orders.size(), 5u);
  const OrderDimension& fifth = minkowski.orders[4];
  ASSERT_TRUE(fifth.boxes.dimension);
  EXPECT_NEAR(*fifth.boxes.dimension, 1.5, 0.02 * 1.5);
  EXPECT_TRUE(fifth.notes.empty());
  for (int order = 1; order <= 2; ++order) {
    const OrderDimension& early = minkowski.orders[static_cast<std::size_t>(order - 1)];
    ASSERT_EQ(early.notes.size(), 1u) << "order " << order;
    EXPECT_EQ(early.notes[0].kind, DimensionNoteKind::kTooFewOrders);
    EXPECT_EQ(NoteText(minkowski, early.notes[0], Language::kEnglish), "too few orders to measure");
    EXPECT_EQ(NoteText(minkowski, early.notes[0], Language::kSpanish), "muy pocos órdenes para medir");
  }
}

std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(DimensionChart, PointsTheFittedLineAndTheFormulasLine) {
  // N = (64 / s)² at s = 64, 32, 16, 8, 4: a slope of 2 exactly.
  BoxCounts counts;
  for (const double size : {64.0, 32.0, 16.0, 8.0, 4.0}) {
    counts.sizes.push_back(size);
    counts.counts.push_back(std::llround(64 / size * 64 / size));
  }
  const DimensionChart full = DimensionChartOf(counts, std::log(4.0) / std::log(3.0), "log 4 / log 3", Language::kEnglish);
  ASSERT_EQ(full.points.size(), 5u);
  ASSERT_TRUE(full.fit);
  EXPECT_NEAR(full.fit->slope, 2, 1e-12);
  EXPECT_NEAR(full.points[0].x, -std::log(64.0), 1e-12);
  EXPECT_EQ(full.fitLabel, "fitted slope 2.00");
  EXPECT_EQ(full.similarityLabel, "log 4 / log 3 = 1.26");
  const std::string svg = DimensionChartSvg(full, 320, 240, "dimension-chart");
  EXPECT_EQ(Occurrences(svg, "<circle class=\"count\""), 5u);
  EXPECT_EQ(Occurrences(svg, "class=\"fit\""), 1u);
  EXPECT_EQ(Occurrences(svg, "class=\"similarity\""), 1u);
  EXPECT_THAT(svg, HasSubstr("id=\"dimension-chart\""));
  EXPECT_THAT(svg, HasSubstr(">fitted slope 2.00</text>"));

  // Filled in as a class counts: two sizes so far on the same axes, one
  // with no line yet.
  const DimensionChart two = DimensionChartOf(counts, 1.26, "log 4 / log 3", Language::kSpanish, 2);
  EXPECT_EQ(two.points.size(), 2u);
  EXPECT_EQ(two.low.x, full.low.x);
  EXPECT_EQ(two.high.y, full.high.y);
  EXPECT_EQ(two.fitLabel, "pendiente ajustada 2,00");
  const DimensionChart one = DimensionChartOf(counts, 1.26, "log 4 / log 3", Language::kEnglish, 1);
  EXPECT_FALSE(one.fit);
  const std::string oneSvg = DimensionChartSvg(one, 320, 240, "c");
  EXPECT_EQ(Occurrences(oneSvg, "<circle"), 1u);
  EXPECT_EQ(Occurrences(oneSvg, "class=\"fit\""), 0u);
}

// Pictures, as the PNG reader gives them: 0xRRGGBBAA.
Picture PlainPicture(int width, int height, std::uint32_t colour) {
  return Picture{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, colour)};
}
void Put(Picture& picture, int x, int y, std::uint32_t colour) {
  picture.pixels[static_cast<std::size_t>(y) * picture.width + x] = colour;
}
std::uint32_t Grey(int level) {
  const auto v = static_cast<std::uint32_t>(std::clamp(level, 0, 255));
  return v << 24 | v << 16 | v << 8 | 0xFF;
}

TEST(PictureDimension, ASquareALineAndANoisyPhotograph) {
  constexpr std::uint32_t kWhite = 0xFFFFFFFF, kBlack = 0x000000FF;
  Picture square = PlainPicture(300, 260, kWhite);
  for (int y = 30; y < 230; ++y) {
    for (int x = 50; x < 250; ++x) Put(square, x, y, kBlack);
  }
  Picture line = PlainPicture(300, 100, kWhite);
  for (int x = 20; x < 290; ++x) Put(line, x, 50, kBlack);
  // A photograph of a straight border: a light background and a dark line
  // across it, each varying by up to 20 levels from pixel to pixel.
  std::mt19937 noise(2024);
  std::uniform_int_distribution<int> jitter(-20, 20);
  Picture photograph = PlainPicture(320, 320, kWhite);
  for (int y = 0; y < 320; ++y) {
    for (int x = 0; x < 320; ++x) {
      const bool onLine = x >= 10 && x < 310 && y == x;
      Put(photograph, x, y, Grey((onLine ? 40 : 210) + jitter(noise)));
    }
  }
  // A line from corner to corner: two corners black, two white. A line's
  // boxes halve as they double, whatever its slope: dimension 1.
  Picture diagonal = PlainPicture(256, 256, kWhite);
  for (int x = 0; x < 256; ++x) Put(diagonal, x, x, kBlack);
  // The same on a noisy photograph, the line crossing two corners.
  Picture noisyDiagonal = PlainPicture(300, 300, kWhite);
  for (int y = 0; y < 300; ++y) {
    for (int x = 0; x < 300; ++x) Put(noisyDiagonal, x, y, Grey((x == y ? 40 : 210) + jitter(noise)));
  }
  struct Case {
    const char* what;
    const Picture& picture;
    double dimension;
  };
  const Case cases[] = {{"a filled square", square, 2},
                        {"a line", line, 1},
                        {"a noisy photograph of a line", photograph, 1},
                        {"a line from corner to corner", diagonal, 1},
                        {"a noisy photograph of a line from corner to corner", noisyDiagonal, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const BoxCounts counts = MeasurePicture(ForegroundOf(c.picture, BackgroundColour(c.picture)));
    ASSERT_TRUE(counts.dimension);
    EXPECT_NEAR(*counts.dimension, c.dimension, 0.03);
    EXPECT_GE(counts.sizes.size(), 4u);
  }
  // One corner drawn over, or two, does not move the background.
  EXPECT_EQ(BackgroundColour(diagonal), kWhite);
  Put(square, 0, 0, kBlack);
  EXPECT_EQ(BackgroundColour(square), kWhite);
  // A white drawing on black: the border is black but for a line that
  // leaves through one side.
  Picture inverse = PlainPicture(64, 64, kBlack);
  for (int y = 0; y < 64; ++y) Put(inverse, 0, y, kWhite);
  EXPECT_EQ(BackgroundColour(inverse), kBlack);
}

// A PNG of the picture, written by libpng itself.
void WritePng(const std::filesystem::path& path, const Picture& picture) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_RGBA;
  std::vector<png_byte> bytes;
  for (const std::uint32_t pixel : picture.pixels) {
    for (const int shift : {24, 16, 8, 0}) bytes.push_back(static_cast<png_byte>(pixel >> shift & 0xFF));
  }
  ASSERT_TRUE(png_image_write_to_file(&image, path.string().c_str(), 0, bytes.data(), 0, nullptr)) << image.message;
}

TEST(RenderDimension, TheSnowflakesJsonHoldsEachMeasureWithinItsShare) {
  const test_support::ScratchFolder scratch("render-dimension");
  const test_support::CommandResult run = test_support::RunWithArguments(
      {"render", "--dimension", "--figure", "2", "--orders", "6", "--format", "json"}, scratch);
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_TRUE(nlohmann::json::accept(run.out)) << run.out;
  const nlohmann::json json = nlohmann::json::parse(run.out);
  ASSERT_EQ(json["figures"].size(), 1u);
  const nlohmann::json& order = json["figures"][0]["orders"][0];
  EXPECT_EQ(order["order"], 6);
  EXPECT_NEAR(order["boxes"]["dimension"].get<double>(), KochDimension(), 0.01 * KochDimension());
  EXPECT_NEAR(order["ruler"]["dimension"].get<double>(), KochDimension(), 0.03 * KochDimension());
  EXPECT_NEAR(order["pixels"]["dimension"].get<double>(), KochDimension(), 0.06 * KochDimension());
  EXPECT_EQ(order["boxes"]["sizes"].size(), order["boxes"]["counts"].size());
  EXPECT_EQ(order["ruler"]["lengths"].size(), order["ruler"]["steps"].size());
  EXPECT_GT(order["boxes"]["r2"].get<double>(), 0.99);
  // Counts fall as the boxes grow: each size's count is below the next smaller size's.
  const nlohmann::json& counts = order["boxes"]["counts"];
  for (std::size_t i = 1; i < counts.size(); ++i) EXPECT_LT(counts[i - 1].get<double>(), counts[i].get<double>());

  const test_support::CommandResult spanish = test_support::RunWithArguments(
      {"render", "--dimension", "--figure", "4", "--orders", "6", "--lang", "es"}, scratch);
  ASSERT_EQ(spanish.status, 0) << spanish.err;
  EXPECT_THAT(spanish.out, HasSubstr("nota: las copias se solapan: medida 1,"));
  EXPECT_THAT(spanish.out, HasSubstr("por debajo de log 7 / log 3 = 1,77"));

  const test_support::CommandResult csv =
      test_support::RunWithArguments({"render", "--dimension", "--figure", "5", "--format", "csv"}, scratch);
  ASSERT_EQ(csv.status, 0) << csv.err;
  EXPECT_EQ(csv.out.rfind("figure,order,method,size,count,dimension,r2\n", 0), 0u);
  // Minkowski's island at order 5: boxes of 250 / 4^k for k = 1 to 4, each
  // size holding about 8 times the boxes of the one 4 times larger.
  std::vector<double> counts5;
  for (int k = 1; k <= 4; ++k) {
    char row[64];
    std::snprintf(row, sizeof row, "\n5,5,boxes,%.7g,", 250 / std::pow(4.0, k));
    const std::size_t at = csv.out.find(row);
    ASSERT_NE(at, std::string::npos) << row;
    counts5.push_back(std::stod(csv.out.substr(at + std::strlen(row))));
  }
  for (std::size_t i = 1; i < counts5.size(); ++i) EXPECT_NEAR(counts5[i] / counts5[i - 1], 8, 8 * 0.02);
}

TEST(RenderDimension, APictureOfOnesOwnAndItsBadInput) {
  const test_support::ScratchFolder scratch("render-dimension-image");
  Picture square = PlainPicture(256, 256, 0x2040A0FF);
  for (int y = 40; y < 220; ++y) {
    for (int x = 40; x < 220; ++x) Put(square, x, y, 0xF0F0F0FF);
  }
  WritePng(scratch / "square.png", square);
  WritePng(scratch / "small.png", PlainPicture(8, 40, 0xFFFFFFFF));
  WritePng(scratch / "plain.png", PlainPicture(64, 64, 0x808080FF));
  {
    std::ofstream text(scratch / "text.png");
    text << "not a picture\n";
  }
  const test_support::CommandResult run = test_support::RunWithArguments(
      {"render", "--dimension", "--image", (scratch / "square.png").string(), "--format", "json"}, scratch);
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_TRUE(nlohmann::json::accept(run.out)) << run.out;
  EXPECT_NEAR(nlohmann::json::parse(run.out)["boxes"]["dimension"].get<double>(), 2, 0.03);
  // Asked to count the blue instead, the square's surround: still a surface.
  const test_support::CommandResult inverse = test_support::RunWithArguments(
      {"render", "--dimension", "--image", (scratch / "square.png").string(), "--background", "#f0f0f0"}, scratch);
  ASSERT_EQ(inverse.status, 0) << inverse.err;
  EXPECT_THAT(inverse.out, HasSubstr("square.png: dimension 1.9"));

  struct Bad {
    std::vector<std::string> args;
    std::string saying;
  };
  const std::string dir = scratch.operator const std::filesystem::path&().string() + "/";
  const Bad bad[] = {
      {{"--image", dir + "text.png"}, "text.png' is not a PNG picture"},
      {{"--image", dir + "small.png"}, "is 8x40 pixels: too small to count boxes on (at least 16x16)"},
      {{"--image", dir + "plain.png"}, "is all one colour, the background's: nothing to count"},
      {{"--image", dir + "missing.png"}, "--image cannot open"},
      {{"--image", dir + "square.png", "--background", "white"}, "--background takes a colour as six hexadecimal digits"},
      {{"--image", dir + "square.png", "--figure", "2"}, "render --dimension --image does not take --figure"},
      {{"--background", "ffffff"}, "render --dimension does not take --background"},
      {{"--orders", "3"}, "render --dimension --orders needs --figure N"},
      {{"--figure", "2", "--orders", "9"}, "figure 2 has orders 1 to 7, not 9"},
      {{"--format", "xml"}, "--format takes text, csv or json with --dimension, not 'xml'"},
      {{"--out", "x.png"}, "render --dimension does not take --out"},
  };
  for (const Bad& b : bad) {
    std::vector<std::string> args{"render", "--dimension"};
    args.insert(args.end(), b.args.begin(), b.args.end());
    SCOPED_TRACE(b.saying);
    const test_support::CommandResult refused = test_support::RunWithArguments(args, scratch);
    EXPECT_NE(refused.status, 0);
    EXPECT_THAT(refused.err, HasSubstr(b.saying));
    EXPECT_EQ(std::count(refused.err.begin(), refused.err.end(), '\n'), 1) << refused.err;
    EXPECT_EQ(refused.out, "");
  }
}

}  // namespace
}  // namespace fractales
