// fractales render: a figure at any orders as PNG or SVG, the table of the
// six figures, their numbers, a worksheet or the growth as an animation, from
// the built-in catalogue or a catalogue file.
#include <algorithm>
#include <iostream>

#include "base/report.h"
#include "base/text.h"
#include "cli/commands.h"
#include "cli/render_request.h"
#include "export/png_codec.h"
#include "lesson/measurement/dimension_table.h"
#include "lesson/measurement/figure_dimension.h"
#include "lesson/numbers/figure_numbers.h"
#include "lesson/numbers/figure_table.h"
#include "lesson/numbers/numbers_table.h"
#include "system/bounded_read.h"
#include "system/file_writing.h"

namespace fractales {
namespace {

// The request's file, written by its format's encoder.
int Export(const Checked<ExportRequest>& request, const FigureCatalogue& catalogue) {
  // Taking the request still unchecked lets the four file modes hand over their check's result
  // directly, so a refusal is reported in this one place.
  if (!request) return Reported(std::cerr, request.failure());
  // The encoder runs while the arguments are evaluated, before WriteEncodedFile is entered, and
  // its Checked result is passed on unopened.
  const Checked<void> written = WriteEncodedFile(request->out, request->format->encode(catalogue, *request));
  return written ? 0 : Reported(std::cerr, written.failure());
}

// Figures are numbered from 1. With --figure 4 the loop keeps one entry; without it the table gets
// kFigureCount entries, in order.
int RunTable(const RenderOptions& options, const FigureCatalogue& catalogue) {
  const Checked<TableRequest> checked = CheckTableRequest(options);
  if (!checked) return Reported(std::cerr, checked.failure());
  std::vector<FigureNumbers> figures;
  for (int figure = 1; figure <= kFigureCount; ++figure) {
    if (!checked->figure || *checked->figure == figure) {
      figures.push_back(NumbersOfFigure(catalogue, figure));
    }
  }
  std::cout << NumbersTable(figures, checked->format, checked->language, &catalogue);
  return 0;
}

// A picture file is read whole, up to this size.
constexpr std::size_t kLargestPictureFile = std::size_t{64} << 20;

// The caller must have made sure that request.image is set. The checks run from cheap to costly,
// and each relies on the one before: size, decoding, sides, something drawn, then enough box
// sizes.
Checked<BoxCounts> MeasurePictureFile(const DimensionRequest& request) {
  const std::string& name = *request.image;
  // The size test below relies on this read handing back more than the limit for a larger file, so
  // that too large can be told from exactly full.
  const std::string bytes =
      TRY(ReadAtMostOnePast(name, kLargestPictureFile, Dash::kFileName, [&](ReadStep step, const std::string& reason) {
        return Failed(std::string("--image cannot ") + (step == ReadStep::kOpen ? "open" : "read") + " " +
                      QuotedPath(name) + ": " + reason);
      }));
  if (bytes.size() > kLargestPictureFile) {
    // The shift turns bytes back into MiB: 67108864 >> 20 is 64.
    return Refused("--image " + QuotedPath(name) + " is larger than " + std::to_string(kLargestPictureFile >> 20) + " MiB");
  }
  const Picture picture = TRY(DecodePicturePng(bytes, name));
  if (picture.width < kSmallestPictureSide || picture.height < kSmallestPictureSide) {
    return Refused("--image " + QuotedPath(name) + " is " + std::to_string(picture.width) + "x" +
                   std::to_string(picture.height) + " pixels: too small to count boxes on (at least " +
                   std::to_string(kSmallestPictureSide) + "x" + std::to_string(kSmallestPictureSide) + ")");
  }
  // A colour from --background wins. BackgroundColour is still computed in that case, because
  // value_or evaluates its argument first.
  const PixelMask mask = ForegroundOf(picture, request.background.value_or(BackgroundColour(picture)));
  // A non-zero entry marks a drawn pixel; a mask without one leaves no boxes to count, so it is
  // refused before measuring.
  if (std::none_of(mask.occupied.begin(), mask.occupied.end(), [](std::uint8_t occupied) { return occupied != 0; })) {
    return Refused("--image " + QuotedPath(name) + " is all one colour, the background's: nothing to count");
  }
  BoxCounts counts = MeasurePicture(mask);
  // Refusing here means that counts returned to RunDimension have their dimension set.
  if (!counts.dimension) {
    return Refused("--image " + QuotedPath(name) + ": what is drawn spans too few pixels to count boxes of two sizes");
  }
  return counts;
}

// A picture and the catalogue's figures are two separate paths with different tables; the
// picture's path returns before a figure is looked at.
int RunDimension(const RenderOptions& options, const FigureCatalogue& catalogue) {
  const Checked<DimensionRequest> checked = CheckDimensionRequest(options, catalogue);
  if (!checked) return Reported(std::cerr, checked.failure());
  if (checked->image) {
    const Checked<BoxCounts> counts = MeasurePictureFile(*checked);
    if (!counts) return Reported(std::cerr, counts.failure());
    std::cout << PictureDimensionTable(*counts, PrintablePath(*checked->image), checked->format, checked->language);
    return 0;
  }
  std::vector<FigureDimension> figures;
  for (int figure = 1; figure <= kFigureCount; ++figure) {
    if (checked->figure && *checked->figure != figure) continue;
    const int orderCount = catalogue.figures[static_cast<std::size_t>(figure)].orderCount;
    // Without --orders each figure is measured from order 1 to its own orderCount. A given range
    // belongs to one figure, since CheckDimensionRequest refuses --orders without --figure.
    const auto [first, last] = checked->orders.value_or(std::pair{1, orderCount});
    figures.push_back(MeasureFigureDimension(catalogue, figure, first, last));
  }
  std::cout << DimensionTable(figures, checked->format, checked->language);
  return 0;
}

}  // namespace

// The first mode found set decides, and its own check then refuses options that belong to another.
// `catalogue` refers into `loaded`, which must therefore live until the command returns.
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
  if (options.dimension) return RunDimension(options, catalogue);
  // This test must come before --sheet: a box sheet has both options set, and CheckSheetRequest
  // would refuse --boxes.
  if (options.boxes) return Export(CheckBoxSheetRequest(options, catalogue), catalogue);
  if (options.sheet) return Export(CheckSheetRequest(options, catalogue), catalogue);
  if (options.animate) return Export(CheckAnimationRequest(options, catalogue), catalogue);
  return Export(CheckRenderRequest(options, catalogue), catalogue);
}

}  // namespace fractales
