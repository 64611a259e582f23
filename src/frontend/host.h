#pragma once
// What an interactive host does for the front end: show the screen, wait for
// its events and hand them over as actions, and the few things only a host
// can do. The SDL window and the browser page implement it; so do the tests.

#include <chrono>
#include <optional>
#include <string>

#include "frontend/host_action.h"
#include "frontend/pacer.h"
#include "services/screen_model.h"

namespace fractales {

// Where a host pushes what the person did. Push returns true when the host
// should end its wait: the program has a key to read, or must quit.
class ActionSink {
 public:
  virtual bool Push(const HostAction& action) = 0;

 protected:
  ~ActionSink() = default;
};

class Host {
 public:
  using Duration = std::chrono::nanoseconds;
  static constexpr Duration kForever = Duration::max();

  virtual ~Host() = default;
  virtual void Present(const ScreenModel& screen) = 0;
  // Waits until something happens or `timeout` has passed (zero: only looks),
  // pushing every action into `sink`. A wait for ever ends once the front end
  // has a key for the program or must quit; any other wait may end earlier.
  virtual void WaitForEvents(Duration timeout, ActionSink& sink) = 0;
  virtual void ToggleFullscreen() = 0;
  virtual void SaveScreen(const ScreenModel& screen) = 0;
  virtual void SetTitle(const std::string& title) = 0;
  // The pace, once at start and again whenever the person changes it
  // (`changed`), for a host that shows it other than in the title; `title`
  // is the title that says it.
  virtual void ShowPace(SegmentsPerSecond /*pace*/, const std::string& /*title*/, bool /*changed*/) {}
  // Projector mode (heavier lines, lighter dark colours) and the keys'
  // overlay, on or off, where the host shows them: over the picture, never
  // in the screen or a saved picture.
  virtual void ToggleProjector() {}
  virtual void ToggleHelp() {}

  // The desktop's Num Lock at start, where the host can tell.
  virtual std::optional<bool> DesktopNumLock() const { return std::nullopt; }
  // No point in presenting more often than the display refreshes.
  virtual Duration FrameInterval() const { return std::chrono::milliseconds(16); }
  // How long a drawing at no pace may run before the host looks at its
  // events: short enough that a key stops a drawing within a frame.
  virtual Duration EventInterval() const { return std::chrono::milliseconds(1); }
};

}  // namespace fractales
