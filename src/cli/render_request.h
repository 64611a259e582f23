#pragma once
// The options of `fractales render` checked against the catalogue: which
// figure, which orders, where to and in which format.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "base/checked.h"
#include "cli/command_line.h"
#include "export/animation_gif.h"
#include "lesson/numbers/numbers_table.h"
#include "export/worksheet.h"
#include "program/catalogue/figure_catalogue.h"

namespace fractales {

enum class ExportFormat { kPng, kSvg };

// No side of an exported picture is larger than this.
inline constexpr int kLargestPictureSide = 16384;

// The most segments one export draws: twenty times the largest built-in
// drawing (figure 4's order 6, 100842 segments). The walk is kept point by
// point for SVG, so a catalogue file's order 10 of 21 segments (about 10^12)
// is refused rather than left to fill the memory.
inline constexpr std::int64_t kMostSegmentsToRender = 2'000'000;

struct RenderRequest {
  int figure = 0;
  int firstOrder = 0;
  int lastOrder = 0;
  std::string out;  // a file, or "-" for standard output
  ExportFormat format = ExportFormat::kPng;
  int zoom = 1;
};

// A drawing (--out); a bad option is refused with the one-line reason.
Checked<RenderRequest> CheckRenderRequest(const RenderOptions& options, const FigureCatalogue& catalogue);

// The lesson's material: the other modes' options are refused, and a
// worksheet or an animation without --orders takes the step-by-step show's.
struct TableRequest {
  std::optional<int> figure;  // none: all six
  TableFormat format = TableFormat::kText;
  std::optional<Language> language;  // none: English words, the keys as headings
};

struct SheetRequest {
  WorksheetOptions sheet;
  std::string out;
};

struct AnimationRequest {
  AnimationOptions animation;
  std::string out;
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
Checked<SheetRequest> CheckSheetRequest(const RenderOptions& options, const FigureCatalogue& catalogue);
Checked<AnimationRequest> CheckAnimationRequest(const RenderOptions& options, const FigureCatalogue& catalogue);
// --list refused with another option.
Checked<void> CheckListRequest(const RenderOptions& options);

}  // namespace fractales
