/*
 * Runs a key script on an in-memory screen, then writes the screenshot and the text that were
 * asked for. The script and the catalogue are checked before the session is built.
 */
#include <iostream>
#include <memory>

#include "base/report.h"
#include "cli/commands.h"
#include "scripts/headless_session.h"
#include "scripts/key_script.h"
#include "system/file_writing.h"
#include "export/png_codec.h"
#include "services/readable_text.h"

namespace fractales {

int RunHeadlessCommand(const CommandLine& line, const CatalogueFile* catalogue) {
  Checked<KeyScript> script = KeysOption(line);
  if (!script) return Reported(std::cerr, script.failure());
  if (catalogue) {
    // Loaded only to refuse a bad file early; the session is given the catalogue's text, not this
    // result.
    const Checked<LoadedCatalogue> load = LoadCatalogueFile(*catalogue);
    if (!load) return Reported(std::cerr, load.failure());
  }
  // The program's whole state is large: on the heap, not the stack.
  const auto session = std::make_unique<HeadlessSession>(std::move(script).value(), std::cerr,
                                                         catalogue ? catalogue->Text() : CatalogueTextSource{});
  session->State().language = line.language;
  const RunOutcome outcome = session->Run();
  // Done whatever status the run ended with; a failed write returns before the text is printed.
  if (line.screenshot) {
    const Checked<void> written = WriteEncodedFile(*line.screenshot, EncodePng(session->Screen().Pixels()));
    if (!written) return Reported(std::cerr, written.failure());
  }
  if (line.printText) std::cout << ReadableText(session->Screen());
  return outcome.status;
}

}  // namespace fractales
