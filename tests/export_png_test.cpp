// The exported picture is the program's own drawing: for one order it equals
// the order browser's screen, for a range the step-by-step show's, everywhere
// below the two text rows.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "scripts/headless_session.h"
#include "lesson/tracing/loaded_catalogue.h"
#include "lesson/tracing/traced_figure.h"
#include "scripts/key_script.h"
#include "export/png_codec.h"
#include "render_test_support.h"

namespace fractales {
namespace {

using test_support::OrderColour;

constexpr int kTextRowsHeight = 2 * kCellHeight;  // pixel rows 0-31 hold the screens' two text rows

// The program's screen once the script is used up, at a pause.
Framebuffer ScreenAfter(const std::string& keys) {
  HeadlessSession session(ParseKeyScript(keys).value());
  const RunOutcome outcome = session.Run();
  EXPECT_EQ(outcome.end, RunEnd::kScriptUsedUp) << keys;
  return session.Screen().Pixels();
}

// Pixel rows below the text rows that differ, and the lit pixels there.
struct Comparison {
  int differing = 0;
  int lit = 0;
};

Comparison CompareBelowText(const Framebuffer& a, const Framebuffer& b) {
  Comparison result;
  for (std::size_t i = kTextRowsHeight * kScreenWidth; i < a.size(); ++i) {
    result.differing += a[i] != b[i];
    result.lit += a[i] != 0;
  }
  return result;
}

std::set<int> ColoursIn(const Framebuffer& pixels) { return std::set<int>(pixels.begin(), pixels.end()); }

std::set<int> ExpectedColours(int firstOrder, int lastOrder) {
  std::set<int> colours{0};
  for (int order = firstOrder; order <= lastOrder; ++order) colours.insert(OrderColour(order));
  return colours;
}

TEST(ExportPng, EachOrderEqualsTheOrderBrowserBelowTheTextRows) {
  const FigureCatalogue catalogue = BuiltInCatalogue().catalogue;
  for (int figure = 1; figure <= kFigureCount; ++figure) {
    const Figure& record = catalogue.figures[static_cast<std::size_t>(figure)];
    // The figure, a key for each pause of the show, then the order asked for.
    const std::string showKeys = std::to_string(figure) + std::string(static_cast<std::size_t>(record.stepLimit + 1), 'x');
    for (int order = 1; order <= record.orderCount; ++order) {
      SCOPED_TRACE("figure " + std::to_string(figure) + ", order " + std::to_string(order));
      HeadlessSession browser(ParseKeyScript(showKeys + std::to_string(order)).value());
      ASSERT_EQ(browser.Run().end, RunEnd::kScriptUsedUp);
      ASSERT_EQ(browser.Screen().TextRow(1).rfind("Dibujo con ", 0), 0u) << "not at the browser's pause";

      const FigureDrawing drawing = DrawFigureForExport(BuiltInCatalogue().catalogue, figure, order, order);
      const Comparison comparison = CompareBelowText(*drawing.pixels, browser.Screen().Pixels());
      EXPECT_EQ(comparison.differing, 0);
      EXPECT_GT(comparison.lit, 0);
      // No text, no start point left in white: only the order's colour on black.
      EXPECT_EQ(ColoursIn(*drawing.pixels), ExpectedColours(order, order));
    }
  }
}

TEST(ExportPng, ARangeEqualsTheStepByStepShowAtItsLastPause) {
  const FigureCatalogue catalogue = BuiltInCatalogue().catalogue;
  for (int figure = 1; figure <= kFigureCount; ++figure) {
    SCOPED_TRACE("figure " + std::to_string(figure));
    const int lastOrder = catalogue.figures[static_cast<std::size_t>(figure)].stepLimit + 1;
    // Every pause but the last is ended: the show waits after its last order.
    const Framebuffer show =
        ScreenAfter(std::to_string(figure) + std::string(static_cast<std::size_t>(lastOrder - 1), 'x'));
    const FigureDrawing drawing = DrawFigureForExport(BuiltInCatalogue().catalogue, figure, 1, lastOrder);
    const Comparison comparison = CompareBelowText(*drawing.pixels, show);
    EXPECT_EQ(comparison.differing, 0);
    EXPECT_GT(comparison.lit, 0);
    EXPECT_EQ(ColoursIn(*drawing.pixels), ExpectedColours(1, lastOrder));
  }
}

TEST(ExportPng, TheWalkHasTheDocumentedSegmentsOfEachOrder) {
  const FigureCatalogue catalogue = BuiltInCatalogue().catalogue;
  for (int figure = 1; figure <= kFigureCount; ++figure) {
    const int orderCount = catalogue.figures[static_cast<std::size_t>(figure)].orderCount;
    const FigureDrawing drawing = DrawFigureForExport(BuiltInCatalogue().catalogue, figure, 1, orderCount);
    ASSERT_EQ(drawing.walks.size(), static_cast<std::size_t>(orderCount)) << "figure " << figure;
    for (const OrderWalk& walk : drawing.walks) {
      EXPECT_EQ(static_cast<std::int64_t>(walk.SegmentCount()),
                test_support::kDocumentedSegments[static_cast<std::size_t>(figure)][static_cast<std::size_t>(walk.order)])
          << "figure " << figure << ", order " << walk.order;
      EXPECT_EQ(walk.colour, OrderColour(walk.order));
    }
  }
}

}  // namespace
}  // namespace fractales
