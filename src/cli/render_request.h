#pragma once
// The options of `fractales render` checked against the catalogue: which
// figure, which orders, where to and in which format.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "base/checked.h"
#include "cli/command_line.h"
#include "export/animation_gif.h"
#include "export/box_sheet.h"
#include "export/encoding.h"
#include "export/svg_writer.h"
#include "export/worksheet.h"
#include "lesson/numbers/numbers_table.h"
#include "program/catalogue/figure_catalogue.h"

namespace fractales {

// No side of an exported picture is larger than this.
inline constexpr int kLargestPictureSide = 16384;

// The most segments one export draws: twenty times the largest built-in
// drawing (figure 4's order 6, 100842 segments). The walk is kept point by
// point for SVG, so a catalogue file's order 10 of 21 segments (about 10^12)
// is refused rather than left to fill the memory.
inline constexpr std::int64_t kMostSegmentsToRender = 2'000'000;

struct ExportRequest;

// One row for each kind of file the render command writes: the option that
// names the file, the file name's ending, whether it takes --zoom, and its
// encoder. A new format is one row of ExportFormats().
struct ExportFormat {
  std::string_view option;     // "--out", "--sheet", "--sheet --boxes" or "--animate"
  std::string_view extension;  // "png", without its dot
  bool takesZoom = false;
  Checked<Bytes> (*encode)(const FigureCatalogue& catalogue, const ExportRequest& request) = nullptr;
};

std::span<const ExportFormat> ExportFormats();

// A file to write, checked: its format, where to, and the options of the
// mode that writes it.
struct ExportRequest {
  const ExportFormat* format = nullptr;
  std::string out;            // a file, or "-" for standard output (--out only)
  SvgOptions drawing;         // --out: the figure, its orders, the zoom
  WorksheetOptions sheet;     // --sheet
  BoxSheetOptions boxes;      // --sheet --boxes
  AnimationOptions animation;  // --animate
};

// A drawing (--out); a bad option is refused with the one-line reason.
Checked<ExportRequest> CheckRenderRequest(const RenderOptions& options, const FigureCatalogue& catalogue);

// The lesson's material: the other modes' options are refused, and a
// worksheet or an animation without --orders takes the step-by-step show's.
struct TableRequest {
  std::optional<int> figure;  // none: all six
  TableFormat format = TableFormat::kText;
  std::optional<Language> language;  // none: English words, the keys as headings
};

// The measured dimension: of the figures (one, or all six), or of a picture.
struct DimensionRequest {
  std::optional<int> figure;  // none: all six
  std::optional<std::pair<int, int>> orders;  // none: every order measured
  TableFormat format = TableFormat::kText;
  std::optional<Language> language;  // none: English words
  std::optional<std::string> image;
  std::optional<std::uint32_t> background;  // 0xRRGGBBFF; none: the corners' colour
};

Checked<TableRequest> CheckTableRequest(const RenderOptions& options);
Checked<DimensionRequest> CheckDimensionRequest(const RenderOptions& options, const FigureCatalogue& catalogue);
Checked<ExportRequest> CheckSheetRequest(const RenderOptions& options, const FigureCatalogue& catalogue);
// The box-counting worksheet: --sheet with --boxes, of the last of the orders.
Checked<ExportRequest> CheckBoxSheetRequest(const RenderOptions& options, const FigureCatalogue& catalogue);
Checked<ExportRequest> CheckAnimationRequest(const RenderOptions& options, const FigureCatalogue& catalogue);
// --list refused with another option.
Checked<void> CheckListRequest(const RenderOptions& options);

}  // namespace fractales
