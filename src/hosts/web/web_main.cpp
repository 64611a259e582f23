// The program in a web page: the same screens, tracer and screen model as the
// window, and the same front end, with the page's canvas and keyboard. The
// program runs in main and suspends itself (Asyncify) whenever it waits, so
// the browser stays live.

#include <emscripten/emscripten.h>

#include <iostream>
#include <string>

#include "base/report.h"
#include "frontend/interactive_run.h"
#include "hosts/web/web_canvas.h"
#include "hosts/web/web_catalogue.h"
#include "hosts/web/web_editor.h"
#include "hosts/web/web_host.h"
#include "hosts/web/web_lesson.h"
#include "hosts/web/web_options.h"
#include "hosts/web/web_save.h"
#include "lesson/catalogues/catalogue_report.h"
#include "lesson/catalogues/catalogue_slips.h"
#include "lesson/design/figure_editor.h"
#include "lesson/design/figure_link.h"
#include "scripts/key_script.h"

EM_JS(void, CatalogueFailed, (), {
  if (Module.catalogue) Module.catalogue.failed();
});
// The page names the file the program runs with only once it does: the
// ?catalogue= file, or, with none, the picked one.
EM_JS(void, CatalogueLoaded, (const char* named), {
  if (Module.catalogue) Module.catalogue.loaded(UTF8ToString(named));
});
EM_JS(int, PageQueryLength, (), { return lengthBytesUTF8(location.search); });
EM_JS(void, CopyPageQuery, (char* buffer, int size), { stringToUTF8(location.search, buffer, size); });
// The language the page's words are in: the one its switch last chose.
// The keys the page's language switch left for the new page, taken once.
EM_JS(int, ReturningKeysLength, (), { return lengthBytesUTF8(Module.page.returningKeys()); });
EM_JS(void, TakeReturningKeys, (char* buffer, int size), {
  stringToUTF8(Module.page.returningKeys(), buffer, size);
  Module.page.forgetReturningKeys();
});
// Whether the page's #projector was left on, on this browser.
EM_JS(int, PageKeptProjector, (), { return Module.page.keptProjector() ? 1 : 0; });
EM_JS(void, CopyPageLanguage, (char* buffer, int size), {
  stringToUTF8(Module.texts ? Module.texts.language : "es", buffer, size);
});

namespace {

// The whole query, however long the address.
std::string PageQuery() {
  std::string query(static_cast<std::size_t>(PageQueryLength()) + 1, '\0');
  CopyPageQuery(query.data(), static_cast<int>(query.size()));
  query.pop_back();
  return query;
}

// A failure before the program starts, on the console and the canvas; its exit status.
int Shown(const fractales::Failure& failure) {
  const std::string line = fractales::ProgramLine(failure.message);
  std::cerr << line << "\n";
  fractales::WebCanvas::ShowMessage(line.c_str());
  return failure.status;
}

// The figures of a ?figure= link, read from the whole query as the command
// line reads a pasted address: the built-in ones with the designed one in
// its place, or, for a link that cannot be read, the built-in ones and a line
// that says why; never part of a figure. `figure` becomes the designed
// figure's number.
std::optional<fractales::CatalogueFile> LinkCatalogue(const std::string& query, int& figure) {
  using namespace fractales;
  const Checked<FigureDesign> design = ParseFigureLink(query);
  if (!design) {
    const std::string line = ProgramLine(design.message());
    std::cerr << line << "\n";
    ShowRefusedLink(line);
    return std::nullopt;
  }
  const Checked<std::string> text = DesignedCatalogueFile(*design, kPageCatalogueHeader);
  if (!text) {
    const std::string line = ProgramLine(text.message());
    std::cerr << line << "\n";
    ShowRefusedLink(line);
    return std::nullopt;
  }
  ShowOpenedDesign(*design);
  figure = design->figure;
  return CatalogueFile("figure-link.txt", *text);
}

// What `catalogue --check` says of the page's file, under the canvas; a file
// that cannot be used is forgotten, so that a reload starts with the
// original figures, and "Figuras originales" is offered. Whether the file
// can be used.
bool ReportCatalogue(const fractales::CatalogueFile& file, fractales::Language language) {
  using namespace fractales;
  const Checked<CatalogueReport> report = CheckCatalogue(file, language);
  if (!report) {
    CatalogueFailed();
    WebCanvas::ShowMessage(ProgramLine(report.message()).c_str());
    return false;
  }
  if (report->warnings.empty()) return true;
  std::string lines;
  for (const std::string& warning : report->warnings) lines += report->WarningLine(file.Name(), warning) + "\n";
  WebCanvas::ShowMessage((lines + report->Summary(file.Name())).c_str());
  return true;
}

// The address's ?lang, else the page's.
fractales::Language ScreensLanguage(const fractales::WebOptions& options) {
  if (options.language) return *options.language;
  char code[16] = {};
  CopyPageLanguage(code, sizeof code);
  return fractales::LanguageOfCode(code).value_or(fractales::Language::kSpanish);
}

}  // namespace

int main() {
  using namespace fractales;
  const Checked<WebOptions> parsed = ParseWebOptions(PageQuery());
  if (!parsed) return Shown(parsed.failure());
  WebCanvas::SetFit(parsed->scale, parsed->fit);
  int linkedFigure = 0;
  static Checked<std::optional<CatalogueFile>> catalogue =
      parsed->figureLink ? LinkCatalogue(PageQuery(), linkedFigure) : PageCatalogue(*parsed);
  if (!catalogue) return Shown(catalogue.failure());
  CatalogueFile* file = *catalogue ? &**catalogue : nullptr;
  if (file) {
    // A decimal comma is named in the page's language, on the canvas and under it.
    StopAtDecimalComma(*file, ScreensLanguage(*parsed));
    const bool usable = ReportCatalogue(*file, ScreensLanguage(*parsed));
    // A ?figure= link's editor names its own figure (page/editor.js).
    if (usable && !parsed->figureLink) CatalogueLoaded(parsed->catalogue.value_or("").c_str());
    // A file the loader stops on is the program's to show on its screen; one
    // whose figures are too large to draw leaves the original figures.
    if (!usable) {
      const AttemptedLoad load = AttemptLoad(*file);
      if (!load.stop && !CheckDrawingSizes(load.loaded.catalogue, file->Name())) file = nullptr;
    }
  }
  ServeLessonOf(file);
  // They live as long as the page: the canvas keeps painting after main returns.
  static ScreenModel screen;
  static WebCanvas canvas(screen);
  static WebHost host(canvas);
  // A link's figure is chosen at once, as if typed in the gallery: the link
  // opens at the new figure's first pause.
  // After a switch of language the page comes back to the screen it showed.
  std::string returning(static_cast<std::size_t>(ReturningKeysLength()) + 1, '\0');
  TakeReturningKeys(returning.data(), static_cast<int>(returning.size()));
  returning.pop_back();
  KeyScript opening;
  if (Checked<KeyScript> back = ParseKeyScript(returning); !returning.empty() && back) {
    opening = std::move(*back);
  } else if (Checked<KeyScript> chosen = ParseKeyScript(std::to_string(linkedFigure)); linkedFigure > 0 && chosen) {
    opening = std::move(*chosen);
  }
  static InteractiveRun run(host, screen, std::move(opening), parsed->pace, file, ScreensLanguage(*parsed), std::cerr);
  canvas.Follow(run.State());
  canvas.ShowForProjector(parsed->projectorAsked ? parsed->projector : PageKeptProjector() != 0);
  ServeSavesOf(screen, run.State());
  canvas.StartPresenting();
  host.Listen();
  const int status = run.Run();
  host.StopListening();
  canvas.ShowEnded();
  return status;
}
