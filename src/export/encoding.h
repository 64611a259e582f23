#pragma once
// Every encoder has one shape, whatever it writes:
//
//   Checked<Bytes> EncodeX(const Input& input, const XOptions& options);
//
// the whole file in memory, written afterwards by WriteFileAtomically, or the
// Failure that stopped it (base/checked.h): EncodePng (png_codec.h),
// EncodeSvg (svg_writer.h), EncodeAnimation (animation_gif.h),
// EncodeWorksheet (worksheet.h) and EncodeBoxSheet (box_sheet.h). The render command picks one by the file's
// ending from its table of formats (cli/render_request.cpp).
//
// Before it draws, every encoder of a figure asks CheckDrawingBounds
// (lesson/tracing/drawing_bounds.h) how far its orders may reach, worked out
// from the record alone: a figure that could go farther than
// kLargestCoordinate is refused with one line before anything is traced.
// Every coordinate an encoder writes out as a number passes CheckCoordinates
// too: nothing that is not finite, or farther out than any picture goes,
// reaches a file.

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/checked.h"
#include "base/text.h"

namespace fractales {

using Bytes = std::vector<std::uint8_t>;

// The farthest a written coordinate goes from the screen's origin, in the
// screen's pixels: a million screens' widths.
inline constexpr float kLargestCoordinate = 640.0f * 1'000'000.0f;

inline bool IsWritableCoordinate(float value) { return std::isfinite(value) && std::fabs(value) <= kLargestCoordinate; }

// Refuses a point that is not finite or lies beyond kLargestCoordinate:
// "cannot encode the SVG: the figure reaches (inf, 3)".
inline Checked<void> CheckCoordinates(std::string_view encoded, float x, float y) {
  if (IsWritableCoordinate(x) && IsWritableCoordinate(y)) return {};
  return Failed("cannot encode " + std::string(encoded) + ": the figure reaches (" + ShortestFloatText(x) + ", " +
                ShortestFloatText(y) + "), beyond what a picture shows");
}

}  // namespace fractales
