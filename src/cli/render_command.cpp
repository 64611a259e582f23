// fractales render: a figure at any orders as PNG or SVG, or the table of
// the six figures.
#include <iostream>

#include "cli/commands.h"
#include "cli/render_request.h"
#include "export/traced_figure.h"
#include "export/figure_table.h"
#include "export/svg_writer.h"
#include "export/file_output.h"
#include "export/png_codec.h"

namespace fractales {
namespace {

bool AsksForADrawing(const RenderOptions& options) {
  return options.figure || options.orders || options.out || options.format || options.zoom != 1;
}

std::vector<std::uint8_t> EncodeDrawing(const RenderRequest& request) {
  const FigureDrawing drawing = DrawFigureForExport(request.figure, request.firstOrder, request.lastOrder);
  if (request.format == ExportFormat::kPng) return EncodeScreenPng(*drawing.pixels, request.zoom);
  const std::string svg = FigureSvg(drawing, request.zoom);
  return std::vector<std::uint8_t>(svg.begin(), svg.end());
}

}  // namespace

int RunRenderCommand(const RenderOptions& options) {
  const FigureCatalogue catalogue = LoadedCatalogue();
  if (options.list) {
    if (AsksForADrawing(options)) {
      std::cerr << "fractales: render --list takes no other option\n";
      return 2;
    }
    std::cout << FigureTable(catalogue);
    return 0;
  }
  const CheckedRenderRequest checked = CheckRenderRequest(options, catalogue);
  if (!checked.request) {
    std::cerr << "fractales: " << checked.error << "\n";
    return 2;
  }
  std::string error;
  if (!WriteFileAtomically(checked.request->out, EncodeDrawing(*checked.request), error)) {
    std::cerr << "fractales: " << error << "\n";
    return 1;
  }
  return 0;
}

}  // namespace fractales
