// fractales render: a figure at any orders as PNG or SVG, the table of the
// six figures, their numbers, a worksheet or the growth as an animation, from
// the built-in catalogue or a catalogue file.
#include <iostream>

#include "base/report.h"
#include "cli/commands.h"
#include "cli/render_request.h"
#include "lesson/numbers/figure_numbers.h"
#include "lesson/numbers/figure_table.h"
#include "lesson/numbers/numbers_table.h"
#include "system/file_writing.h"

namespace fractales {
namespace {

// The request's file, written by its format's encoder.
int Export(const Checked<ExportRequest>& request, const FigureCatalogue& catalogue) {
  if (!request) return Reported(std::cerr, request.failure());
  const Checked<void> written = WriteEncodedFile(request->out, request->format->encode(catalogue, *request));
  return written ? 0 : Reported(std::cerr, written.failure());
}

int RunTable(const RenderOptions& options, const FigureCatalogue& catalogue) {
  const Checked<TableRequest> checked = CheckTableRequest(options);
  if (!checked) return Reported(std::cerr, checked.failure());
  std::vector<FigureNumbers> figures;
  for (int figure = 1; figure <= kFigureCount; ++figure) {
    if (!checked->figure || *checked->figure == figure) {
      figures.push_back(NumbersOfFigure(catalogue, figure));
    }
  }
  std::cout << NumbersTable(figures, checked->format, checked->language);
  return 0;
}

}  // namespace

int RunRenderCommand(const RenderOptions& options, const CatalogueFile* file) {
  const Checked<LoadedCatalogue> loaded = LoadCatalogueOf(file);
  if (!loaded) return Reported(std::cerr, loaded.failure());
  const FigureCatalogue& catalogue = loaded->catalogue;
  if (options.list) {
    const Checked<void> alone = CheckListRequest(options);
    if (!alone) return Reported(std::cerr, alone.failure());
    std::cout << FigureTable(catalogue);
    return 0;
  }
  if (options.table) return RunTable(options, catalogue);
  if (options.sheet) return Export(CheckSheetRequest(options, catalogue), catalogue);
  if (options.animate) return Export(CheckAnimationRequest(options, catalogue), catalogue);
  return Export(CheckRenderRequest(options, catalogue), catalogue);
}

}  // namespace fractales
