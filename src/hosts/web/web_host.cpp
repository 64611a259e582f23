#include "hosts/web/web_host.h"

#include <array>

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "frontend/window_layout.h"
#include "program/screens/gallery.h"
#include "scripts/key_script.h"

// The program sleeps in these while the browser runs; the page's keydown
// handler ends the sleep early through WakeUp.
EM_ASYNC_JS(void, WaitForKeyEvent, (), {
  Module.page.waitingForKey();
  await new Promise(resolve => { Module.fractalesWakeUp = resolve; });
  Module.page.keyWaitEnded();
});
EM_ASYNC_JS(void, SleepUnlessWoken, (double milliseconds), {
  await new Promise(resolve => {
    Module.fractalesWakeUp = resolve;
    Module.page.resumeAfter(milliseconds, resolve);
  });
  Module.fractalesWakeUp = null;
});
EM_JS(void, WakeUp, (), {
  const wakeUp = Module.fractalesWakeUp;
  Module.fractalesWakeUp = null;
  if (wakeUp) wakeUp();
});
// A key aimed at one of the page's own controls (a button, a field) is that
// control's, not the program's.
EM_JS(int, KeyAimedAtPageControl, (), { return Module.page.keyAimedAtControl() ? 1 : 0; });
EM_JS(void, CopyPressedKey, (char* buffer, int size),
      { stringToUTF8(Module.page.pressedKey, buffer, size); });
EM_JS(void, SetPageTitle, (const char* title), { document.title = UTF8ToString(title); });
EM_JS(void, ShowPagePace, (const char* pace), { Module.page.showPace(UTF8ToString(pace)); });
EM_JS(void, TogglePageProjector, (), { Module.page.toggleProjector(); });
EM_JS(void, TogglePageHelp, (), { Module.page.toggleHelp(); });

// At whole factors the page sizes its picture by the window's rule: stage.js
// asks here.
extern "C" EMSCRIPTEN_KEEPALIVE int fractales_fitting_scale(int width, int height, int fullscreen) {
  return fullscreen != 0 ? fractales::FittingScale(width, height) : fractales::InitialScale(width, height);
}

// A tap on the gallery chooses the figure whose cell it is in: its number,
// or 0 outside the cells; x and y in the screen's pixels.
extern "C" EMSCRIPTEN_KEEPALIVE int fractales_gallery_figure_at(int x, int y) {
  return fractales::GalleryFigureAt(x, y);
}

namespace {

fractales::WebHost* listeningHost = nullptr;

}  // namespace

// The page's on-screen keys press their key here: page.js leaves it in
// Module.page.pressedKey, in the key-script notation (a ccall's
// string would outlive its stack while the program is suspended). Returns 1
// if the key was taken.
extern "C" EMSCRIPTEN_KEEPALIVE int fractales_press_key() {
  std::array<char, 64> scriptKey{};
  CopyPressedKey(scriptKey.data(), static_cast<int>(scriptKey.size()));
  return listeningHost != nullptr && listeningHost->OnScriptKey(scriptKey.data()) ? 1 : 0;
}

// The page's pace buttons: 1 the next faster pace, 0 the next slower, as
// Ctrl+F12 and Ctrl+F11 give.
extern "C" EMSCRIPTEN_KEEPALIVE void fractales_change_pace(int faster) {
  if (listeningHost != nullptr) listeningHost->OnPaceButton(faster != 0);
}

namespace fractales {
namespace {

DomKeyEvent ToDomKeyEvent(const EmscriptenKeyboardEvent& event) {
  return DomKeyEvent{event.key, event.code, event.ctrlKey != 0, event.altKey != 0, event.metaKey != 0};
}

EM_BOOL OnKeyDown(int /*eventType*/, const EmscriptenKeyboardEvent* event, void* host) {
  if (KeyAimedAtPageControl() != 0) return EM_FALSE;
  return static_cast<WebHost*>(host)->OnKey(ToDomKeyEvent(*event)) ? EM_TRUE : EM_FALSE;
}

}  // namespace

void WebHost::Listen() {
  listening_ = true;
  listeningHost = this;
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKeyDown);
}

void WebHost::WaitForEvents(Duration timeout, ActionSink& sink) {
  sink_ = &sink;
  if (timeout == kForever) {
    WaitForKeyEvent();
  } else {
    SleepUnlessWoken(std::chrono::duration<double, std::milli>(timeout).count());
  }
}

void WebHost::ToggleProjector() { TogglePageProjector(); }
void WebHost::ToggleHelp() { TogglePageHelp(); }

void WebHost::SetTitle(const std::string& title) { SetPageTitle(title.c_str()); }

void WebHost::ShowPace(SegmentsPerSecond pace, const std::string& /*title*/, bool /*changed*/) { ShowPagePace(PaceLabel(pace).c_str()); }

void WebHost::OnPaceButton(bool faster) {
  if (!listening_ || sink_ == nullptr) return;
  Push(HostAction::Command(faster ? HostAction::Kind::kFasterPace : HostAction::Kind::kSlowerPace));
}

bool WebHost::OnKey(const DomKeyEvent& event) {
  if (!listening_ || sink_ == nullptr) return false;
  const DomKeyMeaning meaning = MapDomKey(event);
  if (meaning.action) Push(*meaning.action);
  return meaning.usedByPage;
}

bool WebHost::OnScriptKey(std::string_view scriptKey) {
  if (!listening_ || sink_ == nullptr) return false;
  const Checked<KeyScript> script = ParseKeyScript(scriptKey);
  if (!script || script->size() != 1 || script->front().after) return false;
  Push(HostAction::Keyboard(script->front().press));
  return true;
}

bool WebHost::Push(const HostAction& action) {
  const bool wake = sink_->Push(action);
  if (wake) WakeUp();
  return wake;
}

}  // namespace fractales
