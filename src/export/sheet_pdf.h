#pragma once
// What the worksheet adds to cairo's file once cairo has finished it: the
// curves it writes itself. Into an SVG before its end tag; into a PDF by the
// format's own incremental update, cairo's bytes kept as they are.

#include <cstdint>
#include <string>
#include <vector>

#include "base/checked.h"

namespace fractales {

// Into the page's own group of elements, at its end, so drawn last.
Checked<void> InsertBeforeSvgEnd(std::vector<std::uint8_t>& svg, const std::string& elements);

// `content` (a PDF content stream's operators) drawn after the page's own.
Checked<void> AppendCurvesToPdf(std::vector<std::uint8_t>& pdf, const std::string& content);

}  // namespace fractales
