#include "frontend/interactive_run.h"

#include "program/screens/main_loop.h"

namespace fractales {

InteractiveRun::InteractiveRun(Host& host, ScreenModel& screen, KeyScript script, SegmentsPerSecond pace,
                               const CatalogueFile* catalogue, Language language, std::ostream& errors)
    : keys_(host, screen, std::move(script), pace), services_(screen, keys_, errors), catalogue_(catalogue) {
  const CatalogueTextSource text = catalogue ? catalogue->Text() : CatalogueTextSource{};
  state_ = std::make_unique<ProgramState>(services_, text.lines, text.source);
  state_->language = language;
  keys_.SetLanguage(language);
  // The gallery draws its thumbnails at less than full size.
  keys_.SetThumbnailTest([this] { return state_->drawing.drawScale != 1.0f; });
}

int InteractiveRun::Run() {
  // The host can be closed as soon as it opens: the front end's first look
  // at its events may already end the program.
  try {
    keys_.Start();
    StopIfNoCatalogue(services_, catalogue_);
    RunProgram(*state_);
  } catch (const ProgramExit& exit) {
    return exit.status;
  }
}

int RunInteractive(Host& host, ScreenModel& screen, KeyScript script, SegmentsPerSecond pace,
                   const CatalogueFile* catalogue, Language language, std::ostream& errors) {
  InteractiveRun run(host, screen, std::move(script), pace, catalogue, language, errors);
  return run.Run();
}

}  // namespace fractales
