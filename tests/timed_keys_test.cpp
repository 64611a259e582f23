// A script's {after:N} key is pressed at the DrawLine call that makes it due,
// wherever that call falls: a grid line, a start point or a segment. The
// program runs headless; the DrawLine count at which each drawing is stopped
// is worked out here from the README's rule by counting the calls of each
// screen, never taken from a run.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "program/program_state.h"
#include "program/screens/main_loop.h"
#include "scripts/key_script.h"
#include "scripts/scripted_keyboard.h"
#include "services/services.h"

namespace fractales {
namespace {

// The scripted keyboard, with the DrawLine count noted at every key the
// program waited for and at every key a poll took (where a drawing stopped).
class NotingKeys final : public KeySource {
 public:
  NotingKeys(ScriptedKeyboard& keys, const ScreenModel& screen) : keys_(keys), screen_(screen) {}
  char ReadKey() override {
    const char key = keys_.ReadKey();
    readAt.push_back(screen_.DrawLineCount());
    return key;
  }
  KeyText PollKey() override {
    KeyText key = keys_.PollKey();
    if (!key.empty()) takenAt.push_back(screen_.DrawLineCount());
    return key;
  }
  void SetNumLock() override { keys_.SetNumLock(); }
  std::uint64_t QuietUntil() const override { return keys_.QuietUntil(); }

  std::vector<std::uint64_t> readAt, takenAt;

 private:
  ScriptedKeyboard& keys_;
  const ScreenModel& screen_;
};

struct TimedRun {
  explicit TimedRun(const std::string& script)
      : keys(ParseKeyScript(script).value(), screen), noting(keys, screen), services(screen, noting, errors),
        state(services) {
    try {
      RunProgram(state);
    } catch (const InputExhausted&) {
    }
  }
  std::ostringstream errors;
  ScreenModel screen;
  ScriptedKeyboard keys;
  NotingKeys noting;
  Services services;
  ProgramState state;
};

// The gallery's DrawLine calls: 7 grid lines, then each thumbnail's start
// point and its segments, (repeatLimit + 1) x segmentCount^(thumbDepth + 1).
constexpr std::uint64_t kGridLines = 7;
std::uint64_t ThumbnailSegments(const Figure& figure) {
  std::uint64_t segments = static_cast<std::uint64_t>(figure.repeatLimit) + 1;
  for (int i = 0; i <= figure.thumbDepth; ++i) segments *= static_cast<std::uint64_t>(figure.segmentCount);
  return segments;
}

struct TimedCase {
  const char* place;  // where the first timed key falls due
  std::string script;
  // The keys the program waited for before the timed ones; their last read is
  // the count the offsets start from (0: the start of the run).
  std::size_t readsBefore;
  std::vector<std::uint64_t> takenAfter;  // where each poll takes a key, from that count
};

TEST(TimedKeys, APressIsDatedAtTheDrawLineThatMakesItDue) {
  const TimedRun plain("");
  const std::uint64_t thumbnail1 = ThumbnailSegments(plain.state.catalogue.figures[1]);
  const std::uint64_t thumbnail2 = ThumbnailSegments(plain.state.catalogue.figures[2]);
  ASSERT_GE(thumbnail1, 5u);
  ASSERT_GE(thumbnail2, 22u);
  const std::uint64_t start1 = kGridLines + 1;               // thumbnail 1's start point
  const std::uint64_t start2 = start1 + thumbnail1 + 1;      // thumbnail 2's, figure 1 drawn whole

  // {numlock} queues nothing, so the drawing goes on past it and only the
  // count of the key after it shows where it was pressed. Each second key
  // falls due on a segment, where a poll follows at once.
  std::vector<TimedCase> cases = {
      // In the gallery, counting from the start: grid lines 1 to 7, start point 8.
      {"a grid line", "{after:3}{numlock}{after:10}5", 0, {start1 + 5}},
      {"the last grid line", "{after:7}{numlock}{after:6}5", 0, {start1 + 5}},
      {"thumbnail 1's start point", "{after:8}{numlock}{after:5}5", 0, {start1 + 5}},
      {"thumbnail 1's first segment", "{after:9}{numlock}{after:4}5", 0, {start1 + 5}},
      {"a segment of thumbnail 1", "{after:11}{numlock}{after:2}5", 0, {start1 + 5}},
      {"thumbnail 2's start point",
       "{after:" + std::to_string(start2) + "}{numlock}{after:3}5", 0, {start2 + 3}},
      {"thumbnail 2's first segment",
       "{after:" + std::to_string(start2 + 1) + "}{numlock}{after:3}5", 0, {start2 + 4}},
      // "3" falls due on the last grid line and stops thumbnail 1 after its
      // first segment; "4" is due 25 calls after the grid line: thumbnail 2's
      // 22nd segment.
      {"the last grid line, stopping a thumbnail", "{after:7}3{after:25}4", 0, {start1 + 1, kGridLines + 25}},
      // The show of figure 1 after its choice: order 1's start point, then its segments.
      {"the show's first start point", "1{after:1}{numlock}{after:2}5", 1, {3}},
      {"the show's first segment", "1{after:2}{numlock}{after:2}5", 1, {4}},
      // After the pauses of orders 1 and 2: order 3's start point.
      {"the start point of the show's order 3", "1xx{after:1}{numlock}{after:2}5", 3, {3}},
      // Figure 1's show has four pauses; "3" asks the browser for order 3.
      {"the order browser's start point", "1xxxx3{after:1}{numlock}{after:3}5", 6, {4}},
      {"the order browser's first segment", "1xxxx3{after:2}{numlock}{after:3}5", 6, {5}},
      // "2" falls due on order 7's start point and ends the browser at its
      // first segment; the gallery follows: 7 grid lines, thumbnail 1's start
      // point, and "6" is due 20 calls after that start point of order 7:
      // thumbnail 1's 11th segment.
      {"the order browser's start point, ending it", "2xxxxxx7{after:1}2{after:20}6", 8, {2, 21}},
  };
  // Every order of figure 1's show, after the pauses of those before it:
  // its start point, then its first segment, as for order 1.
  const int showOrders = plain.state.catalogue.figures[1].stepLimit + 1;
  ASSERT_GE(showOrders, 2);
  for (int order = 1; order <= showOrders; ++order) {
    const std::string before = "1" + std::string(static_cast<std::size_t>(order - 1), 'x');
    const auto reads = static_cast<std::size_t>(order);
    cases.push_back({"a start point of the show", before + "{after:1}{numlock}{after:2}5", reads, {3}});
    cases.push_back({"a first segment of the show", before + "{after:2}{numlock}{after:2}5", reads, {4}});
  }
  for (const TimedCase& c : cases) {
    const TimedRun run(c.script);
    ASSERT_GE(run.noting.readAt.size(), c.readsBefore) << c.place;
    const std::uint64_t from = c.readsBefore == 0 ? 0 : run.noting.readAt[c.readsBefore - 1];
    std::vector<std::uint64_t> expected;
    for (const std::uint64_t offset : c.takenAfter) expected.push_back(from + offset);
    EXPECT_EQ(run.noting.takenAt, expected) << c.place << ": " << c.script;
  }
}

}  // namespace
}  // namespace fractales
