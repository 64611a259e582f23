#pragma once
// The options of `fractales render` checked against the catalogue: which
// figure, which orders, where to and in which format.

#include <cstdint>
#include <optional>
#include <string>

#include "cli/command_line.h"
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

struct CheckedRenderRequest {
  std::optional<RenderRequest> request;
  std::string error;  // one line, when there is no request
};

// Everything but --list; a bad option gives the one-line reason.
CheckedRenderRequest CheckRenderRequest(const RenderOptions& options, const FigureCatalogue& catalogue);

}  // namespace fractales
