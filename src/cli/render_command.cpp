// fractales render: a figure at any orders as PNG or SVG, the table of the
// six figures, their numbers, a worksheet or the growth as an animation, from
// the built-in catalogue or a catalogue file.
#include <iostream>

#include "base/report.h"
#include "cli/commands.h"
#include "cli/render_request.h"
#include "export/animation_gif.h"
#include "export/png_codec.h"
#include "export/sheet_font.h"
#include "export/svg_writer.h"
#include "export/worksheet.h"
#include "lesson/numbers/figure_numbers.h"
#include "lesson/numbers/figure_table.h"
#include "lesson/numbers/numbers_table.h"
#include "lesson/tracing/drawing_bounds.h"
#include "lesson/tracing/traced_figure.h"
#include "system/file_writing.h"
#include "system/stack_limit.h"

namespace fractales {
namespace {

int Written(const Checked<void>& written) { return written ? 0 : Reported(std::cerr, written.failure()); }

int Written(const std::string& out, const Checked<std::vector<std::uint8_t>>& bytes) {
  if (!bytes) return Reported(std::cerr, bytes.failure());
  return Written(WriteFileAtomically(out, *bytes));
}

// The PNG needs only the pixels, the SVG only the walk, which it writes as
// the tracer draws it: neither records what it does not need.
int WriteDrawing(const RenderRequest& request, const FigureCatalogue& catalogue) {
  const Checked<void> bounded = CheckDrawingBounds(catalogue, request.figure, request.firstOrder, request.lastOrder);
  if (!bounded) return Reported(std::cerr, bounded.failure());
  if (request.format == ExportFormat::kSvg) {
    return Written(WriteFileAtomically(
        request.out, FigureSvg(catalogue, request.figure, request.firstOrder, request.lastOrder, request.zoom)));
  }
  const FigureDrawing drawing =
      DrawFigureForExport(catalogue, request.figure, request.firstOrder, request.lastOrder, KeptWalk::kNo);
  return Written(request.out, EncodeScreenPng(*drawing.pixels, request.zoom));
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

int RunSheet(const RenderOptions& options, const FigureCatalogue& catalogue) {
  Checked<SheetRequest> checked = CheckSheetRequest(options, catalogue);
  if (!checked) return Reported(std::cerr, checked.failure());
  // fontconfig reads its configuration recursively: enough stack first.
  if (const Checked<void> stack = EnsureStack(kSheetStackBytes); !stack) return Reported(std::cerr, stack.failure());
  if (const Checked<void> font = CheckSheetFont(); !font) return Reported(std::cerr, font.failure());
  return Written(checked->out, Worksheet(catalogue, checked->sheet));
}

int RunAnimation(const RenderOptions& options, const FigureCatalogue& catalogue) {
  Checked<AnimationRequest> checked = CheckAnimationRequest(options, catalogue);
  if (!checked) return Reported(std::cerr, checked.failure());
  return Written(checked->out, AnimationGif(catalogue, checked->animation));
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
  if (options.sheet) return RunSheet(options, catalogue);
  if (options.animate) return RunAnimation(options, catalogue);
  const Checked<RenderRequest> checked = CheckRenderRequest(options, catalogue);
  if (!checked) return Reported(std::cerr, checked.failure());
  return WriteDrawing(*checked, catalogue);
}

}  // namespace fractales
