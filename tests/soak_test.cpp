// A soak: the whole program headless through long random key scripts, typed
// ahead and at random moments while figures are drawn. It must end normally,
// and the memory a run needs must not grow with the length of its script.
//
// This test program counts the live heap bytes itself (it replaces the
// global allocation functions), so the measure is exact and repeatable: the
// peak of live bytes during a run, above what the session held before it
// started (the parsed script is allocated before that).

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <random>
#include <string>

#include "scripts/headless_session.h"
#include "scripts/key_script.h"
#include "test_system.h"

namespace {

using fractales::test_support::AllocatedSize;

std::size_t liveBytes = 0;
std::size_t peakBytes = 0;

void* Allocate(std::size_t size) {
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) throw std::bad_alloc();
  liveBytes += AllocatedSize(block);
  if (liveBytes > peakBytes) peakBytes = liveBytes;
  return block;
}

void Release(void* block) noexcept {
  if (block == nullptr) return;
  liveBytes -= AllocatedSize(block);
  std::free(block);
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* block) noexcept { Release(block); }
void operator delete[](void* block) noexcept { Release(block); }
void operator delete(void* block, std::size_t) noexcept { Release(block); }
void operator delete[](void* block, std::size_t) noexcept { Release(block); }

namespace fractales {
namespace {

// `keys` random keys, the same for the same seed on every platform (raw
// engine output, no distributions). Most keys wait for {after:N} DrawLine
// calls, some for none (typed ahead in a burst), the rest for the program to
// wait; gallery choices, pauses, orders for the browser, extended and keypad
// keys and Num Lock all come up. F never does before the last key.
std::string RandomKeyScript(std::size_t keys, std::uint32_t seed) {
  static const char* const kKeys[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "x", " ", "q", "{enter}",
                                      "{esc}", "{up}", "{f1}", "{kp3}", "{kp5}", "{numlock}", "{lbrace}", "-"};
  constexpr std::size_t kKeyCount = sizeof kKeys / sizeof kKeys[0];
  std::mt19937 random(seed);
  std::string script;
  for (std::size_t i = 0; i < keys; ++i) {
    const std::uint32_t timing = random() % 10;
    if (timing < 6) {
      script += "{after:" + std::to_string(random() % 1500 + 1) + "}";
    } else if (timing < 8) {
      script += "{after:0}";
    }
    script += kKeys[random() % kKeyCount];
  }
  return script + "F";
}

struct SoakRun {
  RunOutcome outcome;
  bool scriptFinished = false;
  std::size_t peakGrowth = 0;  // live heap bytes during the run, above its start
  std::uint64_t drawLines = 0;
};

SoakRun RunScript(const std::string& script) {
  std::ostringstream errors;
  HeadlessSession session(ParseKeyScript(script).value(), errors);
  const std::size_t before = liveBytes;
  peakBytes = liveBytes;
  SoakRun run;
  run.outcome = session.Run();
  run.peakGrowth = peakBytes - before;
  run.scriptFinished = session.Keys().ScriptFinished();
  run.drawLines = session.Screen().DrawLineCount();
  return run;
}

TEST(Soak, LongRandomScriptsEndNormallyInMemoryThatDoesNotGrowWithTheirLength) {
  const SoakRun shorter = RunScript(RandomKeyScript(1000, 1987));
  const SoakRun longer = RunScript(RandomKeyScript(5000, 1987));
  for (const SoakRun* run : {&shorter, &longer}) {
    EXPECT_EQ(run->outcome.end, RunEnd::kEndProgram);
    EXPECT_EQ(run->outcome.status, 0);
    EXPECT_TRUE(run->scriptFinished);  // F came last: every key was used
  }
  // The longer run really did several times the work.
  EXPECT_GT(longer.drawLines, 3 * shorter.drawLines);
  // Bursts of typed-ahead keys queue a few hundred bytes at most; anything
  // kept per key would show as tens of kilobytes here.
  EXPECT_LE(longer.peakGrowth, shorter.peakGrowth + 4096)
      << "shorter run: " << shorter.peakGrowth << " bytes, longer run: " << longer.peakGrowth << " bytes";
}

}  // namespace
}  // namespace fractales
