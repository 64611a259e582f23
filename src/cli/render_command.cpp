// fractales render: a figure at any orders as PNG or SVG, the table of the
// six figures, their numbers, a worksheet or the growth as an animation, from
// the built-in catalogue or a catalogue file.
#include <iostream>

#include "cli/commands.h"
#include "cli/render_request.h"
#include "export/animation_gif.h"
#include "lesson/figure_numbers.h"
#include "lesson/figure_table.h"
#include "export/file_output.h"
#include "lesson/numbers_table.h"
#include "export/png_codec.h"
#include "export/svg_writer.h"
#include "lesson/traced_figure.h"
#include "export/worksheet.h"

namespace fractales {
namespace {

std::vector<std::uint8_t> EncodeDrawing(const RenderRequest& request, const FigureCatalogue& catalogue) {
  const FigureDrawing drawing = DrawFigureForExport(catalogue, request.figure, request.firstOrder, request.lastOrder);
  if (request.format == ExportFormat::kPng) return EncodeScreenPng(*drawing.pixels, request.zoom);
  const std::string svg = FigureSvg(drawing, request.zoom);
  return std::vector<std::uint8_t>(svg.begin(), svg.end());
}

int BadInput(const std::string& error) {
  std::cerr << "fractales: " << error << "\n";
  return 2;
}

int Written(const std::string& out, const std::vector<std::uint8_t>& bytes) {
  std::string error;
  if (!WriteFileAtomically(out, bytes, error)) {
    std::cerr << "fractales: " << error << "\n";
    return 1;
  }
  return 0;
}

int RunTable(const RenderOptions& options, const FigureCatalogue& catalogue) {
  const OptionsChecked<TableRequest> checked = CheckTableRequest(options);
  if (!checked.request) return BadInput(checked.error);
  std::vector<FigureNumbers> figures;
  for (int figure = 1; figure <= kFigureCount; ++figure) {
    if (!checked.request->figure || *checked.request->figure == figure) {
      figures.push_back(NumbersOfFigure(catalogue, figure));
    }
  }
  std::cout << NumbersTable(figures, checked.request->format);
  return 0;
}

int RunSheet(const RenderOptions& options, const FigureCatalogue& catalogue) {
  OptionsChecked<SheetRequest> checked = CheckSheetRequest(options, catalogue);
  if (!checked.request) return BadInput(checked.error);
  return Written(checked.request->out, Worksheet(catalogue, checked.request->sheet));
}

int RunAnimation(const RenderOptions& options, const FigureCatalogue& catalogue) {
  OptionsChecked<AnimationRequest> checked = CheckAnimationRequest(options, catalogue);
  if (!checked.request) return BadInput(checked.error);
  return Written(checked.request->out, AnimationGif(catalogue, checked.request->animation));
}

}  // namespace

int RunRenderCommand(const RenderOptions& options, const CatalogueFile* file) {
  const std::optional<LoadedCatalogue> loaded = LoadOrReport(file);
  if (!loaded) return 1;
  const FigureCatalogue& catalogue = loaded->catalogue;
  if (options.list) {
    const std::string error = CheckListRequest(options);
    if (!error.empty()) return BadInput(error);
    std::cout << FigureTable(catalogue);
    return 0;
  }
  if (options.table) return RunTable(options, catalogue);
  if (options.sheet) return RunSheet(options, catalogue);
  if (options.animate) return RunAnimation(options, catalogue);
  const CheckedRenderRequest checked = CheckRenderRequest(options, catalogue);
  if (!checked.request) return BadInput(checked.error);
  return Written(checked.request->out, EncodeDrawing(*checked.request, catalogue));
}

}  // namespace fractales
