#pragma once
// The program as a user runs it, in a window or a page: the front end over
// the host, the program's state, the stop of a file that cannot be a
// catalogue, and the main loop, to the program's end.

#include <iosfwd>
#include <memory>

#include "frontend/front_end.h"
#include "program/catalogue/catalogue_file.h"
#include "program/language.h"
#include "program/program_state.h"
#include "services/services.h"

namespace fractales {

class InteractiveRun {
 public:
  // `catalogue` (null for the built-in figures) outlives the run; the
  // screens speak `language`.
  InteractiveRun(Host& host, ScreenModel& screen, KeyScript script, SegmentsPerSecond pace,
                 const CatalogueFile* catalogue, Language language, std::ostream& errors);
  InteractiveRun(const InteractiveRun&) = delete;
  InteractiveRun& operator=(const InteractiveRun&) = delete;

  // What the program has drawn and where it is, for a host that names its screens.
  const ProgramState& State() const { return *state_; }

  // Runs the program to its end; the exit status.
  int Run();

 private:
  FrontEnd keys_;
  Services services_;
  const CatalogueFile* catalogue_;
  std::unique_ptr<ProgramState> state_;  // the program's whole state is large: on the heap
};

// A run that lives only as long as the program.
int RunInteractive(Host& host, ScreenModel& screen, KeyScript script, SegmentsPerSecond pace,
                   const CatalogueFile* catalogue, Language language, std::ostream& errors);

}  // namespace fractales
