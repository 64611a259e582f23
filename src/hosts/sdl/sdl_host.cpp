#include "hosts/sdl/sdl_host.h"

#include <chrono>
#include <ostream>

#include "base/report.h"
#include "base/text.h"
#include "system/numbered_file.h"
#include "system/paths.h"
#include "system/process.h"
#include "export/png_codec.h"

namespace fractales {

void SdlHost::WaitForEvents(Duration timeout, ActionSink& sink) {
  SDL_Event event;
  // A note on the picture goes when its time is up, even while the program
  // waits for a key: this wait ends then, and the front end waits again.
  const Duration noteLeft = window_.NoteTimeLeft();
  if (noteLeft > Duration::zero() && timeout > noteLeft && shown_ != nullptr) {
    const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(noteLeft).count();
    if (SDL_WaitEventTimeout(&event, static_cast<int>(milliseconds)) != 0) {
      Handle(event, sink);
    } else {
      window_.Present(*shown_);
    }
  } else if (timeout == kForever) {
    if (SDL_WaitEvent(&event) != 0) Handle(event, sink);
  } else if (timeout > Duration::zero()) {
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(timeout).count();
    if (SDL_WaitEventTimeout(&event, static_cast<int>(milliseconds)) != 0) Handle(event, sink);
  }
  // Pumping costs microseconds on X11; the front end calls with no timeout
  // about once a millisecond.
  SDL_PumpEvents();
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) Handle(event, sink);
}

void SdlHost::Present(const ScreenModel& screen) {
  shown_ = &screen;
  window_.Present(screen);
  // The first frame shown in a new window can be lost while the display
  // still sets the window up (seen with X11's software renderer), and a
  // program that then waits for a key would show black: the first picture
  // goes out twice.
  if (++presents_ == 1) window_.Present(screen);
}

void SdlHost::ShowPace(SegmentsPerSecond /*pace*/, const std::string& title, bool changed) {
  if (!changed) return;
  window_.ShowNote(title);
  if (shown_ != nullptr) window_.Present(*shown_);
}

void SdlHost::ToggleHelp() {
  if (window_.HelpShown()) window_.HideHelp();
  else window_.ShowHelp(helpLines_);
}

void SdlHost::Handle(const SDL_Event& event, ActionSink& sink) {
  for (const HostAction& action : translator_.Translate(event)) sink.Push(action);
}

void SdlHost::SaveScreen(const ScreenModel& screen) {
  const Checked<Bytes> png = EncodePng(screen.Pixels());
  const Checked<std::filesystem::path> path = png ? SaveScreenshotWhereStarted(*png) : png.failure();
  if (!path) {
    SayLine(errors_, path.message());
    NoteIfUnseen(path.message());
    return;
  }
  const bool here = path->parent_path() == ".";
  const std::string saved = "saved " + PrintablePath(TextOfPath(here ? path->filename() : *path));
  SayLine(messages_, saved);
  NoteIfUnseen(saved);
}

// Started with no console (a double-click on Windows), the program's lines
// reach no one: the window shows them a moment instead.
void SdlHost::NoteIfUnseen(const std::string& line) {
  if (StandardErrorSeen()) return;
  window_.ShowNote(line, SdlWindow::NoteIn::kWindowToo);
  if (shown_ != nullptr) window_.Present(*shown_);
}

}  // namespace fractales
