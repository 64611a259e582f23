#include "platform/web_keyboard.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <chrono>
#include <string>

#include "platform/web_canvas.h"

// The program sleeps in these while the browser runs: the page's keydown
// handler wakes the first one up.
EM_ASYNC_JS(void, WaitForKeyEvent, (), {
  window.fractalesPage.waitingForKey();
  await new Promise(resolve => { Module.fractalesWakeUp = resolve; });
});
EM_JS(void, WakeUpForKey, (), {
  const wakeUp = Module.fractalesWakeUp;
  Module.fractalesWakeUp = null;
  if (wakeUp) wakeUp();
});
EM_ASYNC_JS(void, GiveBrowserTurn, (double milliseconds),
            { await new Promise(resolve => window.fractalesPage.resumeAfter(milliseconds, resolve)); });
EM_JS(void, ShowPaceInTitle, (const char* title), { document.title = UTF8ToString(title); });

namespace fractales {
namespace {

// With no pace the drawing still lets the browser in this often, so that the
// canvas is painted every frame and a key stops the drawing within one.
constexpr double kLongestRunMs = 10;
// How many segments go by between looks at the clock.
constexpr std::uint64_t kClockEvery = 64;

DomKeyEvent ToDomKeyEvent(const EmscriptenKeyboardEvent& event) {
  return DomKeyEvent{event.key, event.code, event.ctrlKey != 0, event.altKey != 0, event.metaKey != 0};
}

EM_BOOL OnKeyDown(int /*eventType*/, const EmscriptenKeyboardEvent* event, void* keyboard) {
  return static_cast<WebKeyboard*>(keyboard)->OnKey(ToDomKeyEvent(*event)) ? EM_TRUE : EM_FALSE;
}

}  // namespace

WebKeyboard::WebKeyboard(const ScreenModel& screen, SegmentsPerSecond pace) : screen_(screen), pacer_(pace) {}

void WebKeyboard::Listen() {
  listening_ = true;
  ShowPaceInTitle(PaceTitle(pacer_.Pace()).c_str());
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKeyDown);
}

char WebKeyboard::ReadKey() {
  for (;;) {
    if (const auto key = keyboard_.Take()) {
      // The time spent waiting for the key is no drawing time.
      pacer_.Restart(screen_.DrawLineCount());
      lastYieldMs_ = emscripten_get_now();
      return key->character;
    }
    WaitForKeyEvent();
  }
}

KeyText WebKeyboard::PollKey() {
  KeepPace();
  if (const auto key = keyboard_.Take()) return KeyText(*key);
  return {};
}

void WebKeyboard::KeepPace() {
  const std::uint64_t count = screen_.DrawLineCount();
  const auto wait = pacer_.WaitBefore(count);
  if (wait > wait.zero()) {
    GiveBrowserTurn(std::chrono::duration<double, std::milli>(wait).count());
    lastYieldMs_ = emscripten_get_now();
    return;
  }
  if (count % kClockEvery != 0 || emscripten_get_now() - lastYieldMs_ < kLongestRunMs) return;
  GiveBrowserTurn(0);
  lastYieldMs_ = emscripten_get_now();
}

bool WebKeyboard::OnKey(const DomKeyEvent& event) {
  if (!listening_) return false;
  const WebKeyAction action = MapDomKey(event);
  Perform(action);
  return action.UsedByPage();
}

void WebKeyboard::Perform(const WebKeyAction& action) {
  using Kind = WebKeyAction::Kind;
  switch (action.kind) {
    case Kind::kKey:
      keyboard_.Press(action.key);
      break;
    case Kind::kKeypadDigit:
      keyboard_.PressKeypadDigit(action.digit);
      break;
    case Kind::kKeypadDecimal:
      keyboard_.Press(KeypadDecimalKey(keyboard_.NumLock()));
      break;
    case Kind::kToggleNumLock:
      keyboard_.ToggleNumLock();
      break;
    case Kind::kToggleFullscreen:
      WebCanvas::ToggleFullscreen();
      break;
    case Kind::kSaveScreen:
      WebCanvas::SaveScreen();
      break;
    case Kind::kSlower:
      ChangePace(HalvedPace(pacer_.Pace()));
      break;
    case Kind::kFaster:
      ChangePace(DoubledPace(pacer_.Pace()));
      break;
    case Kind::kIgnore:
    case Kind::kPassToBrowser:
      break;
  }
  if (!keyboard_.Empty()) WakeUpForKey();
}

void WebKeyboard::ChangePace(SegmentsPerSecond pace) {
  pacer_.SetPace(pace, screen_.DrawLineCount());
  ShowPaceInTitle(PaceTitle(pace).c_str());
}

}  // namespace fractales
