// fractales render: a figure at any orders as PNG or SVG, the table of the
// six figures, their numbers, a worksheet or the growth as an animation, from
// the built-in catalogue or a catalogue file.
#include <iostream>

#include "cli/commands.h"
#include "cli/render_request.h"
#include "export/animation_gif.h"
#include "export/figure_numbers.h"
#include "export/figure_table.h"
#include "system/file_writing.h"
#include "export/numbers_table.h"
#include "export/png_codec.h"
#include "export/svg_writer.h"
#include "export/traced_figure.h"
#include "export/worksheet.h"

namespace fractales {
namespace {

std::vector<std::uint8_t> EncodeDrawing(const RenderRequest& request, const CatalogueTextSource& text) {
  const FigureDrawing drawing = DrawFigureForExport(request.figure, request.firstOrder, request.lastOrder, text);
  if (request.format == ExportFormat::kPng) return EncodeScreenPng(*drawing.pixels, request.zoom);
  const std::string svg = FigureSvg(drawing, request.zoom);
  return std::vector<std::uint8_t>(svg.begin(), svg.end());
}

int Reported(const Failure& failure) {
  std::cerr << "fractales: " << failure.message << "\n";
  return failure.status;
}

int Written(const std::string& out, const std::vector<std::uint8_t>& bytes) {
  const Checked<void> written = WriteFileAtomically(out, bytes);
  return written ? 0 : Reported(written.failure());
}

int RunTable(const RenderOptions& options, const FigureCatalogue& catalogue, const CatalogueTextSource& text) {
  const Checked<TableRequest> checked = CheckTableRequest(options);
  if (!checked) return Reported(checked.failure());
  std::vector<FigureNumbers> figures;
  for (int figure = 1; figure <= kFigureCount; ++figure) {
    if (!checked->figure || *checked->figure == figure) {
      figures.push_back(NumbersOfFigure(catalogue, figure, text));
    }
  }
  std::cout << NumbersTable(figures, checked->format);
  return 0;
}

int RunSheet(const RenderOptions& options, const FigureCatalogue& catalogue, const CatalogueTextSource& text) {
  Checked<SheetRequest> checked = CheckSheetRequest(options, catalogue);
  if (!checked) return Reported(checked.failure());
  checked->sheet.text = text;
  return Written(checked->out, Worksheet(checked->sheet));
}

int RunAnimation(const RenderOptions& options, const FigureCatalogue& catalogue, const CatalogueTextSource& text) {
  Checked<AnimationRequest> checked = CheckAnimationRequest(options, catalogue);
  if (!checked) return Reported(checked.failure());
  checked->animation.text = text;
  return Written(checked->out, AnimationGif(checked->animation));
}

}  // namespace

int RunRenderCommand(const RenderOptions& options, const CatalogueFile* file) {
  if (file && !LoadOrReport(*file)) return 1;
  const CatalogueTextSource text = file ? file->Text() : CatalogueTextSource{};
  const FigureCatalogue catalogue = LoadedCatalogue(text);
  if (options.list) {
    const Checked<void> alone = CheckListRequest(options);
    if (!alone) return Reported(alone.failure());
    std::cout << FigureTable(catalogue);
    return 0;
  }
  if (options.table) return RunTable(options, catalogue, text);
  if (options.sheet) return RunSheet(options, catalogue, text);
  if (options.animate) return RunAnimation(options, catalogue, text);
  const Checked<RenderRequest> checked = CheckRenderRequest(options, catalogue);
  if (!checked) return Reported(checked.failure());
  return Written(checked->out, EncodeDrawing(*checked, text));
}

}  // namespace fractales
