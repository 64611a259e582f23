#include <iostream>
#include <memory>

#include "cli/commands.h"
#include "scripts/headless_session.h"
#include "scripts/key_script.h"
#include "system/file_writing.h"
#include "export/png_codec.h"
#include "services/readable_text.h"

namespace fractales {

int RunHeadlessCommand(const CommandLine& line, const CatalogueFile* catalogue) {
  std::optional<KeyScript> script = KeysOption(line);
  if (!script) return 2;
  if (catalogue && !LoadOrReport(catalogue)) return 1;
  // The program's whole state is large: on the heap, not the stack.
  const auto session = std::make_unique<HeadlessSession>(std::move(*script), std::cerr,
                                                         catalogue ? catalogue->Text() : CatalogueTextSource{});
  session->State().language = line.language;
  const RunOutcome outcome = session->Run();
  if (line.screenshot) {
    const Checked<void> written = WriteFileAtomically(*line.screenshot, EncodeScreenPng(session->Screen().Pixels()));
    if (!written) {
      std::cerr << "fractales: " << written.message() << "\n";
      return 1;
    }
  }
  if (line.printText) std::cout << ReadableText(session->Screen());
  return outcome.status;
}

}  // namespace fractales
