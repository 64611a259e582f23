#include "frontend/pacer.h"

#include <gtest/gtest.h>

namespace fractales {
namespace {

using std::chrono::milliseconds;
using std::chrono::nanoseconds;
using std::chrono::seconds;

TEST(Pace, ParsesAWholeNumberOrMax) {
  struct Case {
    const char* text;
    std::optional<SegmentsPerSecond> expected;
  };
  const Case cases[] = {
      {"5000", 5000},       {"1", 1},           {"max", kNoPace},   {"1000000000", 1'000'000'000},
      {"0", std::nullopt},  {"-5", std::nullopt}, {"+5", std::nullopt}, {"5x", std::nullopt},
      {" 5", std::nullopt}, {"", std::nullopt},  {"MAX", std::nullopt}, {"1000000001", std::nullopt},
      {"99999999999999999999999", std::nullopt}, {"2.5", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParsePace(c.text), c.expected) << c.text;
}

TEST(Pace, HalvesDownTo100AndDoublesUpToMax) {
  struct Case {
    SegmentsPerSecond pace, halved, doubled;
  };
  const Case cases[] = {
      {5000, 2500, 10000},
      {150, 100, 300},
      {100, 100, 200},
      {50, 50, 100},  // a pace below 100 from the command line is not made slower
      {333, 166, 666},
      {500'000, 250'000, 1'000'000},
      {600'000, 300'000, kNoPace},
      {1'000'000, 500'000, kNoPace},
      {kNoPace, 1'000'000, kNoPace},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HalvedPace(c.pace), c.halved) << c.pace;
    EXPECT_EQ(DoubledPace(c.pace), c.doubled) << c.pace;
  }
  EXPECT_EQ(PaceLabel(5000), "5000");
  EXPECT_EQ(PaceLabel(kNoPace), "max");
}

// A clock that moves only when the test says so.
struct FakeClock {
  Pacer::Clock::time_point now{seconds(1000)};
  Pacer::Now Reader() {
    return [this] { return now; };
  }
};

TEST(Pacer, HoldsEachSegmentBackUntilItsTime) {
  FakeClock clock;
  Pacer pacer(5000, clock.Reader());
  EXPECT_EQ(pacer.WaitBefore(0), nanoseconds(0));
  EXPECT_EQ(pacer.WaitBefore(1), nanoseconds(200'000));
  EXPECT_EQ(pacer.WaitBefore(5000), seconds(1));
  // Figure 4 at order 6: about 20 s.
  EXPECT_EQ(pacer.WaitBefore(100'842), nanoseconds(20'168'400'000));
  clock.now += milliseconds(500);
  EXPECT_EQ(pacer.WaitBefore(2500), nanoseconds(0));
  EXPECT_EQ(pacer.WaitBefore(5000), milliseconds(500));
}

TEST(Pacer, RoundingNeverAccumulates) {
  FakeClock clock;
  Pacer pacer(3, clock.Reader());
  EXPECT_EQ(pacer.WaitBefore(1), nanoseconds(333'333'333));
  EXPECT_EQ(pacer.WaitBefore(2), nanoseconds(666'666'666));
  EXPECT_EQ(pacer.WaitBefore(3), seconds(1));
  EXPECT_EQ(pacer.WaitBefore(3'000'000), seconds(1'000'000));
}

TEST(Pacer, NoPaceNeverWaits) {
  FakeClock clock;
  Pacer pacer(kNoPace, clock.Reader());
  EXPECT_EQ(pacer.WaitBefore(1'000'000), nanoseconds(0));
}

TEST(Pacer, CatchesUpASmallLagButStartsAfreshAfterALongOne) {
  FakeClock clock;
  Pacer pacer(5000, clock.Reader());
  // 50 ms late: the next segments go at once until the drawing is on time.
  clock.now += milliseconds(50);
  EXPECT_EQ(pacer.WaitBefore(250), nanoseconds(0));
  EXPECT_EQ(pacer.WaitBefore(500), milliseconds(50));
  // A second late (the window was dragged): from here on at the pace again,
  // with no burst of 5000 segments at once.
  clock.now += seconds(1);
  EXPECT_EQ(pacer.WaitBefore(500), nanoseconds(0));
  EXPECT_EQ(pacer.WaitBefore(505), milliseconds(1));
}

TEST(Pacer, RestartsAfterAWaitForAKeyAndAtANewPace) {
  FakeClock clock;
  Pacer pacer(5000, clock.Reader());
  clock.now += milliseconds(80);  // 400 segments drawn on time, then a wait
  clock.now += seconds(10);
  pacer.Restart(400);
  EXPECT_EQ(pacer.WaitBefore(405), milliseconds(1));
  pacer.SetPace(100, 405);
  EXPECT_EQ(pacer.Pace(), 100u);
  EXPECT_EQ(pacer.WaitBefore(406), milliseconds(10));
  pacer.SetPace(kNoPace, 406);
  EXPECT_EQ(pacer.WaitBefore(1'000'000), nanoseconds(0));
}

}  // namespace
}  // namespace fractales
