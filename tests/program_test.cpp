// The whole program, run headless from key scripts, screen by screen.

#include <gtest/gtest.h>

#include "scripts/headless_session.h"
#include "services/cp437.h"
#include "program/screens/main_loop.h"

namespace fractales {
namespace {

struct ProgramRun {
  explicit ProgramRun(const std::string& script) : session(ParseKeyScript(script).value(), errors) { outcome = session.Run(); }
  std::string Row(int row) const { return Utf8FromCp437(session.Screen().TextRow(row)); }
  const Framebuffer& Pixels() { return session.Screen().Pixels(); }

  std::ostringstream errors;
  HeadlessSession session;
  RunOutcome outcome;
};

// A text row as the screen holds it: the text, then blanks up to column 80.
std::string RowOf(const std::string& utf8, int column = 1) {
  const std::size_t length = Cp437FromUtf8(utf8).value().size();
  return std::string(static_cast<std::size_t>(column - 1), ' ') + utf8 +
         std::string(80 - static_cast<std::size_t>(column - 1) - length, ' ');
}

const char* const kTitle1 = "¿Te gustan estos dibujos? ¿Sabrías cómo se generan?";
const char* const kTitle2 = "Elije el que desees ... y te lo explicaremos gráficamente.";
const char* const kContinue = "Pulsa cualquier tecla para continuar...";

bool ShowsGallery(const ProgramRun& run) { return run.Row(1) == RowOf(kTitle1) && run.Row(2) == RowOf(kTitle2); }

// The keys that take figure n through its whole step-by-step show.
std::string ThroughTheShow(int figure) {
  const int pauses[] = {4, 6, 5, 5, 4, 6};
  return std::to_string(figure) + std::string(static_cast<std::size_t>(pauses[figure - 1]), 'x');
}

TEST(Gallery, TitlesPromptAndLabelsStandWhereTheyBelong) {
  ProgramRun run("");
  EXPECT_EQ(run.outcome.end, RunEnd::kScriptUsedUp);
  EXPECT_EQ(run.outcome.status, 0);
  EXPECT_EQ(run.Row(1), RowOf(kTitle1));
  EXPECT_EQ(run.Row(2), RowOf(kTitle2));
  EXPECT_EQ(run.Row(30), RowOf("Pulsa 'F' para acabar.", 56));
  for (int row = 3; row <= 29; ++row) {
    std::string expected(80, ' ');
    if (row == 4 || row == 18) {
      const char first = row == 4 ? '1' : '4';
      expected[2] = first;
      expected[29] = static_cast<char>(first + 1);
      expected[56] = static_cast<char>(first + 2);
    }
    EXPECT_EQ(run.Row(row), expected) << "row " << row;
  }
  // The grid: three rows across, four columns down, in white.
  for (int x : {0, 100, 639}) {
    for (int y : {40, 259, 478}) EXPECT_EQ(run.session.Screen().PixelAt(x, y), 15) << x << "," << y;
  }
  for (int x : {0, 213, 426, 639}) EXPECT_EQ(run.session.Screen().PixelAt(x, 300), 15) << x;
  EXPECT_TRUE(run.session.Keys().Keyboard().NumLock());
  EXPECT_EQ(run.session.State().drawing.currentFigure, 7);  // the thumbnail loop's counter, past the end
}

TEST(Gallery, KeysOtherThanAChoiceAreIgnored) {
  ProgramRun plain("");
  ProgramRun ignored("70 {enter}{esc}{up}{f1}aGz9");
  EXPECT_EQ(ignored.outcome.end, RunEnd::kScriptUsedUp);
  EXPECT_EQ(ignored.session.Keys().ReadKeyCount(), 12u);  // every key read, then the wait that ends the run
  EXPECT_EQ(ignored.Pixels(), plain.Pixels());
}

TEST(Gallery, AKeyDuringAThumbnailStopsOnlyThatOne) {
  ProgramRun plain("");
  // The grid takes 7 DrawLine calls and the first thumbnail's start point one:
  // "3" is pressed after 12 segments of figure 1 and is not taken as a choice.
  ProgramRun stopped("{after:20}3");
  EXPECT_EQ(stopped.outcome.end, RunEnd::kScriptUsedUp);
  EXPECT_TRUE(ShowsGallery(stopped));
  EXPECT_EQ(stopped.session.Screen().DrawLineCount(), plain.session.Screen().DrawLineCount() - (48 - 12));
  EXPECT_EQ(stopped.session.State().lastKey.Read(), ' ');
  // Cell 1 is incomplete, the others match the full gallery.
  int differences = 0;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (stopped.session.Screen().PixelAt(x, y) != plain.session.Screen().PixelAt(x, y)) {
        ++differences;
        EXPECT_TRUE(x > 0 && x < 213 && y > 40 && y < 259) << x << "," << y;
      }
    }
  }
  EXPECT_GT(differences, 0);
}

TEST(Gallery, FAndFEndTheProgramOnABlackScreen) {
  for (const char* key : {"F", "f", "a7F"}) {
    ProgramRun run(key);
    EXPECT_EQ(run.outcome.end, RunEnd::kEndProgram) << key;
    EXPECT_EQ(run.outcome.status, 0);
    EXPECT_FALSE(run.session.Screen().InGraphicsMode());
    for (std::uint8_t pixel : run.Pixels()) ASSERT_EQ(pixel, 0);
    EXPECT_EQ(run.Row(1), std::string(80, ' '));
  }
}

TEST(Gallery, NumLockIsSwitchedOnOncePerPass) {
  // Switched off while the gallery waits, it stays off ...
  ProgramRun off("{numlock}");
  EXPECT_FALSE(off.session.Keys().Keyboard().NumLock());
  // ... until the next pass switches it on again.
  ProgramRun again("{numlock}" + ThroughTheShow(1) + "x");
  EXPECT_TRUE(ShowsGallery(again));
  EXPECT_TRUE(again.session.Keys().Keyboard().NumLock());
  // With Num Lock on, the keypad's digits choose figures.
  ProgramRun keypad("{kp2}");
  EXPECT_EQ(keypad.Row(1), RowOf("Vas a ver cómo se dibuja 'paso a paso'."));
}

TEST(Gallery, ASecondGalleryIsIdenticalToTheFirst) {
  ProgramRun first("");
  for (const std::string& visit : {ThroughTheShow(1) + "0", std::string("3{after:4}k{enter}"), ThroughTheShow(6) + "7x"}) {
    ProgramRun second(visit);
    EXPECT_EQ(second.outcome.end, RunEnd::kScriptUsedUp);
    EXPECT_EQ(second.Pixels(), first.Pixels()) << visit;
    for (int row = 1; row <= 30; ++row) EXPECT_EQ(second.Row(row), first.Row(row)) << visit << " row " << row;
  }
}

TEST(StepByStepShow, PausesOncePerOrderThenTheBrowserPrompt) {
  const int orderCounts[] = {5, 7, 6, 6, 5, 7};
  for (int figure = 1; figure <= 6; ++figure) {
    const std::string show = ThroughTheShow(figure);
    ProgramRun lastPause(show.substr(0, show.size() - 1));
    EXPECT_EQ(lastPause.Row(1), RowOf("Vas a ver cómo se dibuja 'paso a paso'.")) << figure;
    EXPECT_EQ(lastPause.Row(2), RowOf(kContinue));
    EXPECT_EQ(lastPause.session.State().drawing.currentFigure, figure);
    ProgramRun prompt(show);
    EXPECT_EQ(prompt.Row(1), RowOf("Se generan repitiendo un modelo base ,¿cuál?")) << figure;
    const std::string row2 = "¿Alguno en especial? Introduce el número de orden, entre '1' y  ' " +
                             std::to_string(orderCounts[figure - 1]) + " '";
    EXPECT_EQ(prompt.Row(2), RowOf(row2)) << figure;
    EXPECT_EQ(Cp437FromUtf8(row2).value().size(), 69u);
  }
}

TEST(StepByStepShow, AKeyDuringAnOrderSkipsTheRestOfTheShow) {
  // "x" ends the first pause; order 2 starts at DrawLine call 5 of the show
  // (order 1: a point and 3 segments), so "k" lands in order 2's ninth segment.
  ProgramRun run("2x{after:10}k");
  EXPECT_EQ(run.Row(1), RowOf("Se generan repitiendo un modelo base ,¿cuál?"));
  // Gallery wait, first pause, then the prompt's wait ends the run.
  EXPECT_EQ(run.session.Keys().ReadKeyCount(), 3u);
  EXPECT_EQ(run.session.State().lastKey.Read(), ' ');
}

TEST(OrderBrowser, ValidRequestsDrawAndAnythingElseReturnsToTheGallery) {
  const int orderCounts[] = {5, 7, 6, 6, 5, 7};
  const char* const others[] = {"0", "a", " ", "{enter}", "{up}", "F"};
  for (int figure = 1; figure <= 6; ++figure) {
    for (int order = 0; order <= 9; ++order) {
      ProgramRun run(ThroughTheShow(figure) + std::to_string(order));
      if (order >= 1 && order <= orderCounts[figure - 1]) {
        EXPECT_EQ(run.Row(1), RowOf("Dibujo con nº de orden  " + std::to_string(order) + " ")) << figure << order;
        EXPECT_EQ(run.Row(2), RowOf(kContinue));
      } else {
        EXPECT_TRUE(ShowsGallery(run)) << figure << " " << order;
      }
    }
    for (const char* other : others) EXPECT_TRUE(ShowsGallery(ProgramRun(ThroughTheShow(figure) + other))) << other;
  }
}

TEST(OrderBrowser, TheKeyThatEndsAPauseIsTheNextRequest) {
  ProgramRun direct(ThroughTheShow(2) + "3");
  ProgramRun viaOthers(ThroughTheShow(2) + "573");
  EXPECT_EQ(viaOthers.Pixels(), direct.Pixels());  // each drawing starts on a cleared screen
  ProgramRun twice(ThroughTheShow(2) + "33");
  EXPECT_EQ(twice.Pixels(), direct.Pixels());
  EXPECT_TRUE(ShowsGallery(ProgramRun(ThroughTheShow(2) + "3x")));
}

TEST(OrderBrowser, AKeyDuringADrawingReturnsToTheGalleryWhateverItIs) {
  ProgramRun run(ThroughTheShow(2) + "6{after:40}3");
  EXPECT_TRUE(ShowsGallery(run));
  EXPECT_EQ(run.outcome.end, RunEnd::kScriptUsedUp);
}

TEST(OrderBrowser, TwoQuickKeysAtAPauseChooseAndThenStop) {
  // "5" chooses order 5; "6", typed right after it, stops that drawing after
  // its first segment, which ends the browser.
  ProgramRun quick(ThroughTheShow(2) + "4" + "5{after:0}6");
  ProgramRun leave(ThroughTheShow(2) + "4" + "x");
  EXPECT_TRUE(ShowsGallery(quick));
  EXPECT_EQ(quick.session.Screen().DrawLineCount(), leave.session.Screen().DrawLineCount() + 2);
}

TEST(FatalStop, EndsWithStatus1AndTheMessage) {
  // A catalogue fault stops before anything is drawn.
  std::ostringstream errors;
  ScreenModel screen;
  ScriptedKeyboard keys({}, screen);
  Services services(screen, keys, errors);
  const CatalogueLine broken[] = {{53, " 12,-90,90,0,3,-1, 3,5 x"}};
  ProgramState state(services, broken);
  EXPECT_THROW(RunProgram(state), ProgramExit);
  EXPECT_EQ(errors.str(), "fractales: Syntax error in line 53, item 8\n");
  EXPECT_EQ(screen.DrawLineCount(), 0u);
  EXPECT_FALSE(screen.InGraphicsMode());
}

}  // namespace
}  // namespace fractales
