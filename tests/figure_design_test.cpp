// Figures of one's own worked out from their shape (the page's editor and
// `catalogue --complete`), the figure link, and catalogue files written from
// records. Where the drawings reach is measured here by a turtle walk of the
// test's own: the base model expanded recursively, not by the tracer's
// odometer.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <numbers>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "lesson/catalogues/catalogue_writer.h"
#include "lesson/design/figure_design.h"
#include "hosts/web/web_editor_answer.h"
#include "lesson/design/figure_editor.h"
#include "lesson/design/figure_link.h"
#include "lesson/tracing/loaded_catalogue.h"
#include "program/catalogue/catalogue_file.h"
#include "program/catalogue/catalogue_text.h"
#include "program/drawing/drawing_state.h"
#include "plain_drawing.h"
#include "render_test_support.h"
#include "scripts/headless_session.h"
#include "services/palette.h"
#include "services/screen_model.h"

namespace fractales {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The turn codes of one side of order `order`: order 1 is the corner's code
// alone; each order repeats the one below once per code of the base model,
// the copy for code j starting with code j.
std::vector<int> SideCodes(const Figure& figure, int order) {
  if (order == 1) return {figure.turnCodes[0]};
  const std::vector<int> lower = SideCodes(figure, order - 1);
  std::vector<int> side;
  for (int j = 0; j < figure.segmentCount; ++j) {
    std::vector<int> copy = lower;
    copy[0] = figure.turnCodes[static_cast<std::size_t>(j)];
    side.insert(side.end(), copy.begin(), copy.end());
  }
  return side;
}

struct Box {
  double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
  void Add(double x, double y) {
    left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
  }
};

// Every point of order `order` drawn from (x, y) at `scale`: headings in
// whole degrees reduced by truncating division, steps in single precision.
std::vector<PointF> WalkPoints(const Figure& figure, int order, float scale, float x, float y) {
  const std::vector<int> side = SideCodes(figure, order);
  const auto angle = [&](int code) {
    return code == 0 ? figure.turnAngle0 : code == 1 ? figure.turnAngle1 : code == 3 ? figure.turnAngle3 : 0;
  };
  const float step = figure.sideLengths[static_cast<std::size_t>(order)] * scale;
  std::vector<PointF> points = {{x, y}};
  int heading = 0;
  for (int pass = 0; pass <= figure.repeatLimit; ++pass) {
    for (const int code : side) {
      heading = (heading - angle(code)) % 360;
      const double radians = heading * static_cast<double>(kDegreeFactor);
      x = static_cast<float>(x + std::cos(radians) * step);
      y = static_cast<float>(y + std::sin(radians) * step);
      points.push_back({x, y});
    }
  }
  return points;
}

Box Walk(const Figure& figure, int order, float scale, float x, float y) {
  Box box;
  for (const PointF& point : WalkPoints(figure, order, scale, x, y)) box.Add(point.x, point.y);
  return box;
}

const FigureDesign kEightyDegreeBump{6, 3, 80, -160, {0, 1, 3, 1}};

TEST(FigureDesign, AnEightyDegreeBumpOnATriangleIsWorkedOutWhole) {
  const Figure figure = DesignedFigure(kEightyDegreeBump);
  const double span = 2 + 2 * std::cos(80 * std::numbers::pi / 180);
  EXPECT_NEAR(BaseModelSpan(figure), span, 1e-12);
  EXPECT_NEAR(std::log(4.0) / std::log(span), 1.625, 0.001);
  EXPECT_EQ(figure.segmentCount, 4);
  EXPECT_EQ(figure.turnAngle0, 120);
  EXPECT_EQ(figure.turnAngle1, 80);
  EXPECT_EQ(figure.turnAngle3, -160);
  EXPECT_EQ(figure.repeatLimit, 2);
  EXPECT_EQ(figure.reservedField, -1);
  // 3 x 4^8 = 196,608 segments at order 9: the nine orders the browser can ask for.
  EXPECT_EQ(figure.orderCount, 9);
  EXPECT_EQ(figure.stepLimit, 7);
  for (int order = 2; order <= 9; ++order) {
    const double exact = figure.sideLengths[1] / std::pow(span, order - 1);
    EXPECT_NEAR(figure.sideLengths[static_cast<std::size_t>(order)] / exact, 1.0, 5e-4) << "order " << order;
  }
  EXPECT_EQ(figure.sideLengths[10], 0.0f);
  // Every order on the screen, below the two text rows, and centred.
  Box all;
  for (int order = 1; order <= 7; ++order) {
    const Box box = Walk(figure, order, 1.0f, figure.startX, figure.startY);
    all.Add(box.left, box.top), all.Add(box.right, box.bottom);
  }
  EXPECT_GE(all.left, 0);
  EXPECT_LT(all.right, 639.5);
  EXPECT_GE(all.top, 32);
  EXPECT_LT(all.bottom, 479.5);
  EXPECT_NEAR((all.left + all.right) / 2, 320, 1);
  EXPECT_GT(all.right - all.left, 400) << "as large as the screen allows";
  // The thumbnail, order 3, inside cell 6 (x 426-639, y 259-478), below its
  // label (text row 18) and above the prompt (row 30).
  EXPECT_EQ(figure.thumbDepth, 1);
  const Box thumbnail = Walk(figure, 3, kThumbnailScale, figure.thumbX, figure.thumbY);
  EXPECT_GT(thumbnail.left, 426.5);
  EXPECT_LT(thumbnail.right, 638.5);
  EXPECT_GT(thumbnail.top, 18 * 16);
  EXPECT_LT(thumbnail.bottom, 29 * 16 - 0.5);
}

// Bumps folded nearly back on themselves: their ends 2 + 2 cos a apart,
// under 1, so each order is larger than the one before and order 1 is
// tiny. Its side keeps its four significant digits however small, each
// order's side is the one before divided by the span, and every order lies
// on the screen, as the independent walk draws it.
// One angle a case, so that the suite runs them side by side.
class ABumpFoldedNearlyBack : public ::testing::TestWithParam<int> {};

TEST_P(ABumpFoldedNearlyBack, IsDrawnWithEveryOrderOnTheScreen) {
  {
    const int angle = GetParam();
    const FigureDesign design{6, 3, angle, -2 * angle, {0, 1, 3, 1}};
    const Checked<Figure> record = DesignedRecord(design);
    ASSERT_TRUE(record) << record.message();
    const Figure& figure = *record;
    const double span = 2 + 2 * std::cos(angle * std::numbers::pi / 180);
    ASSERT_EQ(figure.orderCount, 9);
    ASSERT_GT(figure.sideLengths[1], 0.0f);
    for (int order = 2; order <= figure.orderCount; ++order) {
      const double ratio = figure.sideLengths[static_cast<std::size_t>(order - 1)] /
                           static_cast<double>(figure.sideLengths[static_cast<std::size_t>(order)]);
      // 179 degrees: a span below 0.001, where the sides are left as they are.
      EXPECT_NEAR(ratio, span < 1e-3 ? 1.0 : span, (span < 1e-3 ? 1.0 : span) * 1e-3) << "order " << order;
    }
    for (int order = 1; order <= figure.orderCount; ++order) {
      const Box box = Walk(figure, order, 1.0f, figure.startX, figure.startY);
      EXPECT_GE(box.left, -0.5) << "order " << order;
      EXPECT_LT(box.right, 639.5) << "order " << order;
      EXPECT_GE(box.top, -0.5) << "order " << order;
      EXPECT_LT(box.bottom, 479.5) << "order " << order;
    }
    // Its file, written and read back, holds the same side lengths; its note
    // gives no dimension for a span under 1.
    const Checked<std::string> file = DesignedCatalogueFile(design, "# a fold\n");
    ASSERT_TRUE(file) << file.message();
    EXPECT_THAT(*file, ::testing::HasSubstr("similarity dimension — (its orders do not shrink)"));
    const Checked<LoadedCatalogue> load = LoadCatalogueFile(CatalogueFile("fold.txt", *file));
    ASSERT_TRUE(load) << load.message();
    EXPECT_EQ(load->catalogue.figures[6].sideLengths, figure.sideLengths);
  }
}

INSTANTIATE_TEST_SUITE_P(FigureDesign, ABumpFoldedNearlyBack, ::testing::Values(165, 170, 173, 176, 179));

TEST(FigureDesign, ABumpOfOneSegmentEndToEndHasNoDimension) {
  // At 120 degrees the ends are 1 + 2 cos 120 + 1 = 1 apart: no dimension either.
  const Checked<std::string> even = DesignedCatalogueFile({6, 3, 120, -240, {0, 1, 3, 1}}, "#\n");
  ASSERT_TRUE(even) << even.message();
  EXPECT_THAT(*even, ::testing::HasSubstr("span 1, similarity dimension — (its orders do not shrink)."));
}

TEST(FigureDesign, TheGalleryShowsTheThumbnailTheIndependentModelDraws) {
  const CatalogueFile file("bump.txt", DesignedCatalogueFile(kEightyDegreeBump, "# a design\n").value());
  std::ostringstream errors;
  auto session = std::make_unique<HeadlessSession>(ParseKeyScript("").value(), errors, file.Text());
  session->Run();
  const Framebuffer& gallery = session->Screen().Pixels();
  // The model: the start point in white, then order 3's walk in its colour
  // (3 % 7 + 1 = 4), through the plain line rule.
  const Figure figure = DesignedFigure(kEightyDegreeBump);
  const std::vector<PointF> walk = WalkPoints(figure, 3, kThumbnailScale, figure.thumbX, figure.thumbY);
  const auto model = std::make_unique<Framebuffer>();
  model->fill(0);
  PlainLine(*model, walk[0], walk[0], kForegroundColour);
  for (std::size_t i = 1; i < walk.size(); ++i) PlainLine(*model, walk[i - 1], walk[i], LineColour(4));
  // Cell 6 inside its grid lines, below its label's row and above the prompt's.
  std::size_t differing = 0, drawn = 0;
  for (int y = 18 * 16; y < 29 * 16; ++y) {
    for (int x = 427; x < 639; ++x) {
      const std::size_t at = static_cast<std::size_t>(y * kScreenWidth + x);
      differing += gallery[at] != (*model)[at];
      drawn += (*model)[at] != 0;
    }
  }
  EXPECT_EQ(differing, 0u);
  EXPECT_GT(drawn, 500u) << "the thumbnail is drawn in the cell";
}

TEST(FigureDesign, OrdersStopBelowAMillionSegmentsAndNine) {
  struct Case {
    FigureDesign design;
    int orders;  // the highest k with sides x codes^(k - 1) <= 10^6, at most 9
  };
  const Case cases[] = {
      {{1, 4, 90, -90, {0, 1, 0, 0, 2, 1, 1, 0}}, 6},  // 4 x 8^5 = 131,072; 4 x 8^6 > 10^6
      {{2, 12, 60, -60, {0, 1, 3, 3, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}}, 4},  // 12 x 21^3 = 111,132; 12 x 21^4 > 10^6
      {{3, 3, 0, 0, {0, 2}}, 9},  // 3 x 2^8 = 768: nine, the most
      {{5, 5, 72, -144, {0, 1, 3, 1, 2}}, 8},  // 5 x 5^7 = 390,625; 5 x 5^8 > 10^6
  };
  for (const Case& c : cases) {
    const Figure figure = DesignedFigure(c.design);
    EXPECT_EQ(figure.orderCount, c.orders) << figure.repeatLimit + 1 << " sides, " << figure.segmentCount << " codes";
    EXPECT_EQ(figure.stepLimit, c.orders - 2);
  }
}

TEST(FigureDesign, TheCornerTurnsOnceAroundInWholeDegrees) {
  const std::pair<int, int> turns[] = {{3, 120}, {4, 90}, {5, 72}, {6, 60}, {7, 51}, {8, 45},
                                       {9, 40},  {10, 36}, {11, 33}, {12, 30}};
  for (const auto& [sides, turn] : turns) EXPECT_EQ(CornerTurn(sides), turn) << sides;
}

TEST(FigureDesign, WhatCannotBeMadeIsRefusedByName) {
  const std::pair<FigureDesign, std::string> cases[] = {
      {{7, 3, 60, -120, {0, 1, 3, 1}}, "figure 7"},
      {{6, 2, 60, -120, {0, 1, 3, 1}}, "sides 2"},
      {{6, 13, 60, -120, {0, 1, 3, 1}}, "sides 13"},
      {{6, 3, 361, -120, {0, 1, 3, 1}}, "angle 361"},
      {{6, 3, 60, -120, {0}}, "1 turn codes"},
      {{6, 3, 60, -120, std::vector<int>(22, 2)}, "22 turn codes"},
      {{6, 3, 60, -120, {0, 4}}, "turn code 4"},
  };
  for (const auto& [design, named] : cases) {
    const Checked<void> checked = CheckDesign(design);
    ASSERT_FALSE(checked) << named;
    EXPECT_EQ(checked.message().rfind(named, 0), 0u) << checked.message();
  }
  EXPECT_TRUE(CheckDesign(kEightyDegreeBump));
}

TEST(FigureDesign, CompletingKeepsTheShapeAndOrderOnesSide) {
  const FigureCatalogue builtIn = BuiltInCatalogue().catalogue;
  Figure koch = builtIn.figures[2];
  koch.sideLengths = {};
  koch.sideLengths[1] = 380;
  const Checked<Figure> completed = CompletedFigure(koch, 2);
  ASSERT_TRUE(completed) << completed.message();
  EXPECT_EQ(completed->turnAngle0, 120);
  EXPECT_EQ(completed->turnAngle1, -60);
  EXPECT_EQ(completed->segmentCount, 4);
  EXPECT_EQ(completed->sideLengths[1], 380.0f);
  // 380 / 3^(k - 1), to four digits.
  const float expected[] = {126.7f, 42.22f, 14.07f, 4.691f, 1.564f, 0.5213f, 0.1738f, 0.05792f};
  for (int order = 2; order <= 9; ++order) {
    EXPECT_EQ(completed->sideLengths[static_cast<std::size_t>(order)], expected[order - 2]) << order;
  }
  const std::pair<int, std::string> refused[] = {{1, "segmentCount 1"}, {22, "segmentCount 22"}};
  for (const auto& [count, named] : refused) {
    Figure broken = koch;
    broken.segmentCount = static_cast<std::int16_t>(count);
    const Checked<Figure> result = CompletedFigure(broken, 2);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.message().rfind(named, 0), 0u) << result.message();
  }
  Figure sideless = koch;
  sideless.sideLengths[1] = 0;
  EXPECT_FALSE(CompletedFigure(sideless, 2));
}

TEST(FigureEditor, ThePagesAnswerIsJsonWithTheLinkTheFileAndTheWarningsByKind) {
  const Checked<DesignSummary> bump = SummariseDesign(kEightyDegreeBump, "# a design\n");
  ASSERT_TRUE(bump) << bump.message();
  const nlohmann::json answer = nlohmann::json::parse(EditorAnswerJson(bump));
  EXPECT_EQ(answer["ok"], true);
  EXPECT_EQ(answer["link"], FigureLinkValue(kEightyDegreeBump));
  EXPECT_EQ(answer["file"], DesignedCatalogueFile(kEightyDegreeBump, "# a design\n").value());
  EXPECT_EQ(answer["dimension"], "1.625");
  EXPECT_EQ(answer["span"], "2.347");
  EXPECT_EQ(answer["orders"], 9);
  EXPECT_EQ(answer["lengths"].size(), 9u);
  // Its copies cross each other (the order where they first do is worked out
  // by its own geometry in the page's editor test).
  ASSERT_EQ(answer["warnings"].size(), 1u) << answer["warnings"].dump();
  EXPECT_EQ(answer["warnings"][0]["kind"], "overlaps");
  // The preview: orders 1 to 3 in their colours 2, 3 and 4 on black.
  std::set<int> colours(bump->preview->begin(), bump->preview->end());
  EXPECT_EQ(colours, (std::set<int>{0, 2, 3, 4}));
  // A heptagon (no whole-degree corner closes it) with a model that turns
  // 270 degrees in all and comes back to its start: (0,0) (1,0) (1,-1) (0,-1) (0,0) (1,0) (1,1).
  const Checked<DesignSummary> folded = SummariseDesign({6, 7, 90, -90, {0, 1, 1, 1, 1, 3}}, "#\n");
  ASSERT_TRUE(folded) << folded.message();
  const nlohmann::json foldedAnswer = nlohmann::json::parse(EditorAnswerJson(folded));
  std::vector<std::string> kinds;
  for (const auto& warning : foldedAnswer["warnings"]) kinds.push_back(warning["kind"]);
  EXPECT_EQ(kinds, (std::vector<std::string>{"turns", "close", "crosses"}));
  EXPECT_EQ(foldedAnswer["warnings"][0]["values"], nlohmann::json::array({"270"}));
  // A bump of 150 degrees: its ends are 2 - 2 cos 30 = 0.27 segments apart, so its copies do not shrink.
  const nlohmann::json unshrinking =
      nlohmann::json::parse(EditorAnswerJson(SummariseDesign({6, 3, 150, -300, {0, 1, 3, 1}}, "#\n")));
  std::vector<std::string> spanKinds;
  for (const auto& warning : unshrinking["warnings"]) spanKinds.push_back(warning["kind"]);
  EXPECT_NE(std::find(spanKinds.begin(), spanKinds.end(), "span"), spanKinds.end()) << unshrinking.dump();
  const nlohmann::json refused = nlohmann::json::parse(EditorAnswerJson(SummariseDesign({6, 2, 0, 0, {0, 1}}, "")));
  EXPECT_EQ(refused["ok"], false);
  EXPECT_EQ(refused["error"], "sides 2: a polygon of 3 to 12 sides");
}

}  // namespace
}  // namespace fractales
