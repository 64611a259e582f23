/*
 * Draws the built-in figures through a WatchedTracer and checks what its screen and key source
 * noted: each segment's end point, heading, turn code and colour, the DrawLine count and the
 * number of keys waited for. A test either asks TraceFullSize for a range of orders, or fills in
 * the drawing state and calls TraceFigure or TurtleStep itself. The records run on through all
 * orders of one call, so a test that needs a single order asks for it alone or works out where it
 * begins. The expected values are written out here, mostly as counts and coordinates.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "base/rounding.h"
#include "program/drawing/turtle_step.h"
#include "test_support.h"

namespace fractales {
namespace {

using test_support::WatchedTracer;

// Each order replaces every segment by the figure's base model, so a row grows by a fixed factor:
// 4 x 12 = 48 for figure 1, 6 x 7 = 42 for figure 4. Figures and orders count from 1, the table
// from 0.
TEST(Tracer, SegmentsPerOrder) {
  // Figure, then the segments of orders 1, 2, ... of one drawing.
  const std::vector<std::vector<std::size_t>> table = {
      {4, 48, 576, 6912, 82944},
      {3, 12, 48, 192, 768, 3072, 12288},
      {4, 20, 100, 500, 2500, 12500},
      {6, 42, 294, 2058, 14406, 100842},
      {4, 32, 256, 2048, 16384},
      {3, 12, 48, 192, 768, 3072, 12288},
  };
  for (int figure = 1; figure <= 6; ++figure) {
    for (std::size_t order = 1; order <= table[figure - 1].size(); ++order) {
      WatchedTracer tracer;
      tracer.TraceFullSize(figure, static_cast<int>(order), static_cast<int>(order));
      EXPECT_EQ(tracer.keys.segments.size(), table[figure - 1][order - 1]) << figure << " order " << order;
      EXPECT_EQ(tracer.screen.DrawLineCount(), tracer.keys.segments.size() + 1);  // and the start point
      EXPECT_EQ(tracer.keys.reads, 1);
    }
  }
}

// A record holds where a segment ends, so the list begins with the second corner and closes on the
// start. Heading 90 goes down the screen: figure 1 leaves (490, 90) for (490, 440). Figure 2 has
// sides of 380, which puts its apex at 360 - 380 x 0.866 = 30.91.
TEST(Tracer, OrderOneIsThePlainPolygon) {
  struct Vertex {
    float x, y;
    int heading;
  };
  const std::vector<Vertex> figure1 = {{490, 440, 90}, {140, 440, 180}, {140, 90, 270}, {490, 90, 0}};
  const std::vector<Vertex> figure2 = {{300, 30.91f, -120}, {110, 360, -240}, {490, 360, 0}};
  const std::pair<int, const std::vector<Vertex>*> cases[] = {{1, &figure1}, {2, &figure2}};
  for (auto [figure, vertices] : cases) {
    WatchedTracer tracer;
    tracer.TraceFullSize(figure, 1, 1);
    ASSERT_EQ(tracer.keys.segments.size(), vertices->size());
    for (std::size_t i = 0; i < vertices->size(); ++i) {
      const auto& got = tracer.keys.segments[i];
      EXPECT_NEAR(got.x, (*vertices)[i].x, 0.01) << figure << " vertex " << i;
      EXPECT_NEAR(got.y, (*vertices)[i].y, 0.01) << figure << " vertex " << i;
      EXPECT_EQ(got.heading, (*vertices)[i].heading) << figure << " vertex " << i;
    }
  }
}

TEST(Tracer, TheOdometerPicksTheTurnCodes) {
  WatchedTracer tracer;
  tracer.TraceFullSize(2, 2, 2);
  std::vector<int> codes;
  for (const auto& s : tracer.keys.segments) codes.push_back(s.turnCode);
  EXPECT_EQ(codes, (std::vector<int>{0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1}));  // the base model on each side

  WatchedTracer order3;
  order3.TraceFullSize(2, 3, 3);
  ASSERT_EQ(order3.keys.segments.size(), 48u);
  // The first segment of each group of four takes its code from the level above, whose codes are
  // 0, 1, 0, 1; the other three keep the base model's 1, 0, 1. So the groups read 0101, 1101,
  // 0101, 1101, and the 16 codes repeat on each of the three sides.
  const std::vector<int> side = {0, 1, 0, 1, 1, 1, 0, 1, 0, 1, 0, 1, 1, 1, 0, 1};
  for (std::size_t i = 0; i < 48; ++i) EXPECT_EQ(order3.keys.segments[i].turnCode, side[i % 16]) << i;

  WatchedTracer figure4;
  figure4.TraceFullSize(4, 2, 2);
  ASSERT_EQ(figure4.keys.segments.size(), 42u);
  for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(figure4.keys.segments[i].turnCode, figure4.state.CurrentFigure().turnCodes[i]);
}

// The C++ remainder keeps the sign of its left operand: -420 % 360 is -60, where a floored modulo
// would give 300. The heading is followed here from the recorded codes alone, so a change of
// convention fails at the first segment.
TEST(Tracer, HeadingsUseTheTruncatingRemainder) {
  WatchedTracer tracer;
  tracer.TraceFullSize(2, 3, 3);
  // Figure 2 turns by -120 at the corner (code 0) and by 60 inside (code 1).
  int heading = 0;
  for (const auto& s : tracer.keys.segments) {
    heading = (heading - (s.turnCode == 0 ? 120 : -60)) % 360;
    ASSERT_EQ(s.heading, heading);
    ASSERT_GT(s.heading, -360);
    ASSERT_LT(s.heading, 360);
  }
  EXPECT_EQ(tracer.keys.segments.front().heading, -120);  // negative headings stay negative
}

TEST(Tracer, TurnCodesOtherThan013GoStraightOn) {
  for (int code : {2, 4, -1, 7}) {
    WatchedTracer tracer;
    tracer.state.drawing.currentFigure = 1;
    // The turtle stands at (100, 100) with heading 90; a step of 10 straight on must bring y to
    // 110 and leave the heading alone.
    tracer.state.turtle = Turtle{100, 100, 90, 3, 10, static_cast<std::int16_t>(code)};
    TurtleStep(tracer.state);
    EXPECT_EQ(tracer.state.turtle.heading, 90) << code;
    EXPECT_NEAR(tracer.state.turtle.y, 110, 1e-4);
  }
}

TEST(Tracer, OneCallDrawsEveryOrderInItsColourAndPausesAfterEach) {
  WatchedTracer tracer;
  tracer.TraceFullSize(2, 1, 7);
  EXPECT_EQ(tracer.keys.reads, 7);
  EXPECT_EQ(tracer.state.lastKey.Read(), 'p');
  // Where the order at hand begins in the one list of segments: 0, 3, 15, 63 and so on.
  std::size_t first = 0;
  const std::size_t sizes[] = {3, 12, 48, 192, 768, 3072, 12288};
  // Order n is drawn in colour n % 7 + 1, so order 6 has 7 and order 7 comes round to 1.
  const int colours[] = {2, 3, 4, 5, 6, 7, 1};
  for (int order = 0; order < 7; ++order) {
    for (std::size_t i = first; i < first + sizes[order]; ++i) ASSERT_EQ(tracer.keys.segments[i].colour, colours[order]);
    // Each depth ends where it began, to far less than a pixel.
    const auto& last = tracer.keys.segments[first + sizes[order] - 1];
    EXPECT_NEAR(last.x, 490, 1e-4);
    EXPECT_NEAR(last.y, 360, 1e-4);
    first += sizes[order];
  }
}

// Only a full-size drawing waits for a key. The 'q' put in beforehand shows that lastKey is left
// untouched as well, both at scale 0.4 and for a range whose first order lies after its last.
TEST(Tracer, NoPauseBelowFullSizeAndNothingForAnEmptyRange) {
  WatchedTracer thumbnail;
  thumbnail.state.lastKey.Assign('q');
  thumbnail.state.drawing.currentFigure = 3;
  thumbnail.state.drawing.drawScale = 0.4f;
  // Depths count from -1 for order 1, so -1 to 1 are orders 1 to 3: 4 + 20 + 100 segments.
  thumbnail.state.drawing.firstDepth = -1;
  thumbnail.state.drawing.lastDepth = 1;
  TraceFigure(thumbnail.state);
  EXPECT_EQ(thumbnail.keys.reads, 0);
  EXPECT_EQ(thumbnail.keys.segments.size(), 4u + 20 + 100);
  EXPECT_EQ(thumbnail.state.lastKey.Read(), 'q');

  WatchedTracer empty;
  empty.state.lastKey.Assign('q');
  empty.TraceFullSize(3, 4, 3);
  EXPECT_EQ(empty.keys.reads, 0);
  // Not even a start point is drawn.
  EXPECT_EQ(empty.screen.DrawLineCount(), 0u);
  EXPECT_EQ(empty.state.lastKey.Read(), 'q');
}

TEST(Tracer, AKeyStopsTheDrawingRightAfterItsSegment) {
  struct Case {
    std::size_t stopAfter;
    std::size_t depthsStarted;  // orders 1, 2, 3 have 3, 12 and 48 segments
  };
  // Stopping after 3 falls on the last segment of order 1, before its pause, so no key is waited
  // for. Stopping after 70 is 3 + 12 + 48 = 63 segments and 7 more of order 4: four start points,
  // 74 DrawLine calls and three pauses.
  for (const Case c : {Case{1, 1}, Case{3, 1}, Case{5, 2}, Case{70, 4}}) {
    WatchedTracer tracer;
    tracer.keys.stopAfterSegments = c.stopAfter;
    tracer.TraceFullSize(2, 1, 6);
    EXPECT_EQ(tracer.keys.segments.size(), c.stopAfter);  // nothing more is drawn, no later depth
    EXPECT_EQ(tracer.screen.DrawLineCount(), c.stopAfter + c.depthsStarted);
    EXPECT_EQ(static_cast<std::size_t>(tracer.keys.reads), c.depthsStarted - 1);  // no pause after the stop
    EXPECT_EQ(tracer.state.lastKey.Read(), ' ');
    // The turtle stays at the end of the last segment drawn.
    EXPECT_EQ(tracer.state.turtle.x, tracer.keys.segments.back().x);
    EXPECT_EQ(tracer.state.turtle.y, tracer.keys.segments.back().y);
  }
}

struct Box {
  long left, top, right, bottom;
};

// The start point is passed in because the records hold only segment ends. Coordinates are rounded
// to whole pixels first; y grows downwards, so top is the smallest y.
Box PixelBounds(const std::vector<test_support::SegmentRecord>& segments, float startX, float startY) {
  const auto round = [](float v) { return static_cast<long>(RoundHalfEven(v)); };
  Box box{round(startX), round(startY), round(startX), round(startY)};
  for (const auto& s : segments) {
    box.left = std::min(box.left, round(s.x));
    box.right = std::max(box.right, round(s.x));
    box.top = std::min(box.top, round(s.y));
    box.bottom = std::max(box.bottom, round(s.y));
  }
  return box;
}

TEST(Tracer, EveryFullSizeOrderStaysWellInsideTheScreen) {
  // As many orders for each figure as its row has in SegmentsPerOrder.
  const int orderCounts[] = {5, 7, 6, 6, 5, 7};
  for (int figure = 1; figure <= 6; ++figure) {
    for (int order = 1; order <= orderCounts[figure - 1]; ++order) {
      WatchedTracer tracer;
      tracer.TraceFullSize(figure, order, order);
      const Figure& f = tracer.state.CurrentFigure();
      const Box box = PixelBounds(tracer.keys.segments, f.startX, f.startY);
      EXPECT_GE(box.left, 91) << figure << " " << order;
      EXPECT_LE(box.right, 512) << figure << " " << order;
      EXPECT_GE(box.top, 30) << figure << " " << order;
      EXPECT_LE(box.bottom, 470) << figure << " " << order;
    }
  }
}

TEST(Tracer, EachThumbnailStaysInsideItsGalleryCell) {
  for (int figure = 1; figure <= 6; ++figure) {
    WatchedTracer tracer;
    tracer.state.drawing.currentFigure = static_cast<std::int16_t>(figure);
    tracer.state.drawing.drawScale = 0.4f;
    const Figure& f = tracer.state.CurrentFigure();
    // The start point is set by hand, and the same point goes to PixelBounds below.
    tracer.state.turtle.x = f.thumbX;
    tracer.state.turtle.y = f.thumbY;
    tracer.state.drawing.firstDepth = tracer.state.drawing.lastDepth = f.thumbDepth;
    TraceFigure(tracer.state);
    const Box box = PixelBounds(tracer.keys.segments, f.thumbX, f.thumbY);
    // Cells are 213 wide and 219 high, three to a row, below a strip of 40. Figure 5 falls in
    // column 1, row 1: x from 213 to 426, y from 259 to 478. The comparisons are strict, so a
    // thumbnail may not touch its cell's edges.
    const long column = (figure - 1) % 3, row = (figure - 1) / 3;
    EXPECT_GT(box.left, 213 * column) << figure;
    EXPECT_LT(box.right, 213 * (column + 1)) << figure;
    EXPECT_GT(box.top, 40 + 219 * row) << figure;
    EXPECT_LT(box.bottom, 259 + 219 * row) << figure;
  }
}

}  // namespace
}  // namespace fractales
