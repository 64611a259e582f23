// The front end that the window and the page share, on a fake host and the
// pacer's fake clock: what the program reads for what a person does, the
// host's own commands, the pace hold and the waits.
#include "frontend/front_end.h"

#include <gtest/gtest.h>

#include <deque>
#include <sstream>
#include <string>
#include <vector>

#include "services/services.h"

namespace fractales {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using Kind = HostAction::Kind;

// Thrown by the fake host when the program waits for ever and nothing is left
// to happen: the test has seen what it wanted.
struct NothingMoreHappens {};

struct FakeHost final : Host {
  explicit FakeHost(Pacer::Clock::time_point& clock) : now(clock) {}

  void Present(const ScreenModel& /*screen*/) override { ++presents; }
  void WaitForEvents(Duration timeout, ActionSink& sink) override {
    waits.push_back(timeout);
    if (timeout != kForever) now += timeout;
    if (!batches.empty()) {
      const std::vector<HostAction> batch = batches.front();
      batches.pop_front();
      for (const HostAction& action : batch) sink.Push(action);
    } else if (timeout == kForever) {
      throw NothingMoreHappens{};
    }
  }
  void ToggleFullscreen() override { ++fullscreenToggles; }
  void SaveScreen(const ScreenModel& screen) override {
    ++saves;
    saved = screen.Pixels();
  }
  void ToggleProjector() override { ++projectorToggles; }
  void ToggleHelp() override { ++helpToggles; }
  void SetTitle(const std::string& title) override { titles.push_back(title); }
  void ShowPace(SegmentsPerSecond pace, const std::string& title, bool changed) override {
    paces.emplace_back(pace, changed);
    EXPECT_EQ(title, titles.back());
  }
  std::optional<bool> DesktopNumLock() const override { return desktopNumLock; }

  Pacer::Clock::time_point& now;
  std::deque<std::vector<HostAction>> batches;  // one per wait, the first for Start
  std::vector<Duration> waits;
  std::optional<bool> desktopNumLock;
  int presents = 0, fullscreenToggles = 0, saves = 0, projectorToggles = 0, helpToggles = 0;
  Framebuffer saved{};
  std::vector<std::string> titles;
  std::vector<std::pair<SegmentsPerSecond, bool>> paces;  // and whether the person changed it
};

struct Rig {
  explicit Rig(SegmentsPerSecond pace = kNoPace, KeyScript script = {})
      : host(now), front(host, screen, std::move(script), pace, [this] { return now; }) {}

  // Every key the program's polls find, as text, after the actions.
  std::string PollAll() {
    std::string keys;
    for (int i = 0; i < 8; ++i) {
      const KeyText key = front.PollKey();
      keys += key.str();
    }
    return keys;
  }

  Pacer::Clock::time_point now{seconds(1000)};
  ScreenModel screen;
  FakeHost host;
  FrontEnd front;
};

HostAction Char(char c) { return HostAction::Press(Key::Character(c)); }
HostAction Keypad(int digit) { return HostAction::Keyboard(KeyPress::KeypadDigit(digit)); }
const HostAction kKeypadDot = HostAction::Keyboard(KeyPress::KeypadDecimal());
const HostAction kNumLock = HostAction::Keyboard(KeyPress::NumLockKey());

TEST(FrontEnd, TheKeypadGivesWhatTheProgramsNumLockSays) {
  struct Case {
    const char* what;
    std::optional<bool> desktopNumLock;
    bool programSetsNumLock;  // as the gallery does
    std::vector<HostAction> actions;
    std::string expected;  // what the program's polls read
  };
  const std::string up = std::string("\0H", 2), del = std::string("\0S", 2), end = std::string("\0O", 2);
  const std::vector<Case> cases = {
      {"desktop on: digits", true, false, {Keypad(8), Keypad(0), kKeypadDot}, "80."},
      {"desktop off: second labels", false, false, {Keypad(8), kKeypadDot, Keypad(1)}, up + del + end},
      {"a host that cannot tell starts off", std::nullopt, false, {Keypad(8)}, up},
      {"keypad 5 with Num Lock off gives nothing", false, false, {Keypad(5), Char('x')}, "x"},
      {"Num Lock toggled before the press decides it", true, false, {kNumLock, Keypad(8), kNumLock, Keypad(8)},
       up + "8"},
      {"the program switches it on", false, true, {Keypad(2), Keypad(5)}, "25"},
      {"plain keys are as they come", false, false, {Char('2'), HostAction::Press(Key::Extended(scan::kF1))},
       std::string("2\0;", 3)},
      {"the host's commands give the program nothing", true, false,
       {HostAction::Command(Kind::kSaveScreen), HostAction::Command(Kind::kToggleFullscreen),
        HostAction::Command(Kind::kRepaint), HostAction::Command(Kind::kSlowerPace), Char('1')},
       "1"},
  };
  for (const Case& c : cases) {
    Rig rig;
    rig.host.desktopNumLock = c.desktopNumLock;
    rig.front.Start();
    if (c.programSetsNumLock) rig.front.SetNumLock();
    for (const HostAction& action : c.actions) rig.front.Push(action);
    EXPECT_EQ(rig.PollAll(), c.expected) << c.what;
  }
}

// The title speaks the language the host was given; the pace is the same.
TEST(FrontEnd, TheTitleIsInTheWindowsLanguage) {
  Rig rig(5000);
  rig.front.SetLanguage(Language::kEnglish);
  rig.front.Start();
  rig.front.Push(HostAction::Command(Kind::kFasterPace));
  EXPECT_EQ(rig.host.titles, (std::vector<std::string>{"fractales - 5000 segments/s", "fractales - 50000 segments/s"}));
}

TEST(FrontEnd, CarriesOutTheHostsCommandsThroughTheHost) {
  Rig rig(5000);
  rig.front.Start();
  EXPECT_EQ(rig.host.titles, std::vector<std::string>{"fractales - 5000 segmentos/s"});
  EXPECT_FALSE(rig.front.Push(HostAction::Command(Kind::kSlowerPace)));
  EXPECT_FALSE(rig.front.Push(HostAction::Command(Kind::kSlowerPace)));
  EXPECT_FALSE(rig.front.Push(HostAction::Command(Kind::kFasterPace)));
  EXPECT_EQ(rig.front.Pace(), 500u);
  EXPECT_EQ(rig.host.titles.back(), "fractales - 500 segmentos/s");
  // Shown where the host shows it too: once as it starts, then each change.
  const std::vector<std::pair<SegmentsPerSecond, bool>> paces = {{5000, false}, {500, true}, {50, true}, {500, true}};
  EXPECT_EQ(rig.host.paces, paces);
  rig.front.Push(HostAction::Command(Kind::kSaveScreen));
  rig.front.Push(HostAction::Command(Kind::kToggleFullscreen));
  EXPECT_EQ(rig.host.saves, 1);
  EXPECT_EQ(rig.host.fullscreenToggles, 1);
  // Projector mode and the keys' overlay are the host's, over the picture:
  // the program's screen, and what is saved of it, stay as they are.
  rig.screen.DrawLine(PointF{10, 10}, 15);
  const Framebuffer before = rig.screen.Pixels();
  EXPECT_FALSE(rig.front.Push(HostAction::Command(Kind::kToggleProjector)));
  EXPECT_FALSE(rig.front.Push(HostAction::Command(Kind::kToggleHelp)));
  EXPECT_EQ(rig.host.projectorToggles, 1);
  EXPECT_EQ(rig.host.helpToggles, 1);
  rig.front.Push(HostAction::Command(Kind::kSaveScreen));
  EXPECT_TRUE(rig.host.saved == before);
  EXPECT_TRUE(rig.screen.Pixels() == before);
  // A key, and a quit, end a host's wait; nothing else does.
  EXPECT_TRUE(rig.front.Push(Char('a')));
  EXPECT_TRUE(rig.front.Push(HostAction::Command(Kind::kQuit)));
}

TEST(FrontEnd, ScriptKeysComeFirstThenTheHostsThenTheWaitGoesOn) {
  Rig rig(kNoPace, ParseKeyScript("ab").value());
  rig.host.batches = {{}, {}, {Char('c')}};  // Start, then a wait that gives nothing, then one with a key
  rig.front.Start();
  std::string read;
  read += rig.front.ReadKey();
  read += rig.front.ReadKey();
  read += rig.front.ReadKey();
  EXPECT_EQ(read, "abc");
  EXPECT_THROW(rig.front.ReadKey(), NothingMoreHappens);
  // Each wait for a key waited for ever, after showing the screen once.
  for (std::size_t i = 1; i < rig.host.waits.size(); ++i) EXPECT_EQ(rig.host.waits[i], Host::kForever);
  EXPECT_EQ(rig.host.presents, 1);
}

TEST(FrontEnd, AQuitEndsTheProgramFromAnyWait) {
  for (const bool atStart : {true, false}) {
    Rig rig;
    rig.host.batches = {{}};
    if (atStart) rig.host.batches.front() = {HostAction::Command(Kind::kQuit)};
    else rig.host.batches.push_back({HostAction::Command(Kind::kQuit)});
    try {
      rig.front.Start();
      rig.front.ReadKey();
      ADD_FAILURE() << "the program went on";
    } catch (const ProgramExit& exit) {
      EXPECT_EQ(exit.status, 0);
    }
  }
}

TEST(FrontEnd, HoldsADrawingToItsPaceAndAKeyEndsTheHold) {
  Rig rig(1000);  // one segment a millisecond
  rig.front.Start();
  const auto start = rig.now;
  for (int segment = 1; segment <= 50; ++segment) {
    rig.screen.DrawLine(PointF{10, 10}, 15);
    EXPECT_TRUE(rig.front.PollKey().empty());
  }
  // 50 segments at 1000 a second take 50 ms, slept in the host's waits.
  EXPECT_GE(rig.now - start, milliseconds(49));
  EXPECT_LE(rig.now - start, milliseconds(51));

  // A key typed during a hold is read at the next poll, with no more holding.
  rig.host.batches = {{Char('k')}};
  rig.screen.DrawLine(PointF{10, 10}, 15);
  rig.screen.DrawLine(PointF{10, 10}, 15);
  const auto before = rig.now;
  EXPECT_EQ(rig.front.PollKey().str(), "k");
  EXPECT_LE(rig.now - before, milliseconds(2));
}

// The gallery's thumbnails at the default pace, the show at the slow one chosen.
TEST(FrontEnd, HoldsThumbnailsToTheDefaultPaceWhateverThePaceChosen) {
  Rig rig(10);
  bool thumbnails = true;
  rig.front.SetThumbnailTest([&thumbnails] { return thumbnails; });
  rig.front.Start();
  const auto draw = [&rig](int segments) {
    const auto start = rig.now;
    for (int segment = 0; segment < segments; ++segment) {
      rig.screen.DrawLine(PointF{10, 10}, 15);
      EXPECT_TRUE(rig.front.PollKey().empty());
    }
    return rig.now - start;
  };
  // 100 segments at 5000 a second: 20 ms, not 10 s.
  const auto gallery = draw(100);
  EXPECT_GE(gallery, milliseconds(19));
  EXPECT_LE(gallery, milliseconds(21));
  thumbnails = false;
  // 5 segments at 10 a second: half a second (the first is due at once).
  const auto show = draw(6);
  EXPECT_GE(show, milliseconds(499));
  EXPECT_LE(show, milliseconds(501));
}

TEST(FrontEnd, UnpacedDrawingsLookAtTheHostEveryEventInterval) {
  Rig rig(kNoPace);
  rig.front.Start();
  const std::size_t waitsAtStart = rig.host.waits.size();
  for (int segment = 0; segment < 1000; ++segment) {
    rig.screen.DrawLine(PointF{10, 10}, 15);
    rig.front.PollKey();
  }
  EXPECT_EQ(rig.host.waits.size(), waitsAtStart) << "no time passed, so no look was due";
  rig.now += milliseconds(5);
  rig.host.batches = {{Char('z')}};
  std::string read;
  for (std::uint64_t segment = 0; segment < FrontEnd::kSegmentsBetweenClockReadings; ++segment) {
    rig.screen.DrawLine(PointF{10, 10}, 15);
    read += rig.front.PollKey().str();
  }
  EXPECT_EQ(read, "z");
  EXPECT_EQ(rig.host.waits.back(), Host::Duration::zero());
}

// The tracer polls through Services, which leaves out the polls the front end
// says will give nothing: none of that may delay a key or the pace.
struct TracerRig : Rig {
  explicit TracerRig(SegmentsPerSecond pace = kNoPace, KeyScript script = {})
      : Rig(pace, std::move(script)), services(screen, front, errors) {
    front.Start();
  }

  // Draws segments as the tracer does, a poll after each, until a key comes
  // or `most` segments are drawn; the DrawLine count at the key (0: none).
  std::uint64_t DrawUntilKey(int most) {
    for (int segment = 0; segment < most; ++segment) {
      services.DrawLine(PointF{10, 10}, 15);
      if (!services.PollKey().empty()) return screen.DrawLineCount();
    }
    return 0;
  }

  std::ostringstream errors;
  Services services;
};

TEST(FrontEnd, AScriptsKeyAfterNSegmentsComesAtTheNthThroughTheTracersPolls) {
  constexpr int kReading = static_cast<int>(FrontEnd::kSegmentsBetweenClockReadings);
  for (const int n : {1, 2, 63, kReading - 1, kReading, kReading + 1, 2 * kReading, 2 * kReading + 1, 5000}) {
    TracerRig rig(kNoPace, ParseKeyScript("{after:" + std::to_string(n) + "}a").value());
    EXPECT_EQ(rig.DrawUntilKey(10000), static_cast<std::uint64_t>(n)) << "after " << n;
  }
}

TEST(FrontEnd, AKeyTypedWhileUnpacedStopsTheDrawingAtTheNextLook) {
  // The host is looked at once its event interval (1 ms here) has passed,
  // and a key it gives is read at that very poll.
  constexpr auto kReading = FrontEnd::kSegmentsBetweenClockReadings;
  for (const std::uint64_t typedAt : {std::uint64_t{1}, std::uint64_t{10}, kReading, kReading + 1, 3 * kReading + 7}) {
    TracerRig rig;
    const std::uint64_t drawn = rig.DrawUntilKey(static_cast<int>(typedAt) - 1);
    EXPECT_EQ(drawn, 0u);
    rig.now += milliseconds(2);
    rig.host.batches = {{Char('q')}};
    const std::uint64_t stoppedAt = rig.DrawUntilKey(10000);
    // Looked at within the segments between two clock readings.
    EXPECT_GE(stoppedAt, typedAt) << "typed at " << typedAt;
    EXPECT_LT(stoppedAt, typedAt + kReading) << "typed at " << typedAt;
    EXPECT_EQ(rig.host.waits.back(), Host::Duration::zero());
  }
}

TEST(FrontEnd, APacedDrawingIsHeldAtEverySegmentThroughTheTracersPolls) {
  for (const SegmentsPerSecond pace : {100u, 1000u, 5000u}) {
    TracerRig rig(pace);
    const auto start = rig.now;
    EXPECT_EQ(rig.DrawUntilKey(200), 0u);
    // 200 segments at the pace, slept in the host's waits (within the
    // shortest sleep the front end makes, a millisecond).
    const auto expected = std::chrono::microseconds(200'000'000 / pace);
    EXPECT_GE(rig.now - start, expected - milliseconds(1)) << pace;
    EXPECT_LE(rig.now - start, expected + milliseconds(1)) << pace;
  }
}

}  // namespace
}  // namespace fractales
