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

TEST(Pace, StepsThroughTheLadderDownTo10AndUpToMax) {
  struct Case {
    SegmentsPerSecond pace, slower, faster;
  };
  const Case cases[] = {
      {5000, 500, 50'000},
      {500, 50, 5000},
      {50, 10, 500},
      {10, 10, 50},
      {7, 7, 10},  // a pace below 10 from the command line is not made slower
      {1, 1, 10},
      {333, 50, 500},  // a pace between steps goes to the step beside it
      {5001, 5000, 50'000},
      {999'999, 50'000, 1'000'000},
      {1'000'000, 50'000, kNoPace},
      {1'000'001, 1'000'000, kNoPace},
      {kNoPace, 1'000'000, kNoPace},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SlowerPace(c.pace), c.slower) << c.pace;
    EXPECT_EQ(FasterPace(c.pace), c.faster) << c.pace;
  }
  EXPECT_EQ(PaceLabel(5000), "5000");
  EXPECT_EQ(PaceLabel(kNoPace), "max");
}

TEST(Pace, TenSegmentsASecondIsThreeStepsBelowTheDefault) {
  SegmentsPerSecond pace = kDefaultPace;
  for (int tap = 0; tap < 3; ++tap) pace = SlowerPace(pace);
  EXPECT_EQ(pace, 10u);
}

TEST(Pace, ThumbnailsAreDrawnNoSlowerThanTheDefault) {
  struct Case {
    SegmentsPerSecond chosen, thumbnails;
  };
  const Case cases[] = {{10, 5000}, {4999, 5000}, {5000, 5000}, {50'000, 50'000}, {kNoPace, kNoPace}};
  for (const Case& c : cases) EXPECT_EQ(ThumbnailPace(c.chosen), c.thumbnails) << c.chosen;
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

TEST(Pacer, HoldsThumbnailsToTheDefaultPaceAndTheShowToTheChosenOne) {
  FakeClock clock;
  Pacer pacer(10, clock.Reader());
  pacer.DrawThumbnails(true, 0);
  EXPECT_EQ(pacer.Pace(), 10u);
  EXPECT_EQ(pacer.PaceNow(), 5000u);
  // 5000 segments a second: segment 50 is due 10 ms after the start.
  EXPECT_EQ(pacer.WaitBefore(50), milliseconds(10));
  clock.now += milliseconds(10);
  // The show from segment 50 on: counted afresh, a tenth of a second each.
  pacer.DrawThumbnails(false, 50);
  EXPECT_EQ(pacer.PaceNow(), 10u);
  EXPECT_EQ(pacer.WaitBefore(51), milliseconds(100));
  EXPECT_EQ(pacer.WaitBefore(60), seconds(1));
  // Told again that it is no thumbnail: nothing restarts.
  clock.now += milliseconds(300);
  pacer.DrawThumbnails(false, 53);
  EXPECT_EQ(pacer.WaitBefore(60), milliseconds(700));
  // A chosen pace at or above the default holds thumbnails to itself, with no restart.
  pacer.SetPace(50'000, 60);
  pacer.DrawThumbnails(true, 60);
  EXPECT_EQ(pacer.WaitBefore(110), milliseconds(1));
  pacer.SetPace(kNoPace, 110);
  EXPECT_EQ(pacer.WaitBefore(1'000'000), nanoseconds(0));
}

}  // namespace
}  // namespace fractales
