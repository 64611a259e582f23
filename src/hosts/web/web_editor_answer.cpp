/*
 * Builds the editor's JSON answer from a checked design summary, and expands screen pixels into
 * bytes for a canvas. The JSON is joined by hand: text goes through JsonQuoted and counts are
 * written bare, so a new text field needs the same quoting. The two jobs share no state.
 */
#include "hosts/web/web_editor_answer.h"

#include <cstring>

#include "base/text.h"
#include "lesson/catalogues/catalogue_writer.h"
#include "services/palette.h"

namespace fractales {
namespace {

std::string JsonList(const std::vector<std::string>& texts) {
  std::string list = "[";
  // The list starts as "[", so a size above 1 means an item is already in and a comma is due; no
  // texts give "[]".
  for (const std::string& text : texts) list += (list.size() > 1 ? "," : "") + JsonQuoted(text);
  return list + "]";
}

std::string WarningJson(const DesignWarning& warning) {
  return "{\"kind\":" + JsonQuoted(warning.kind) + ",\"values\":" + JsonList(warning.values) +
         ",\"text\":" + JsonQuoted(warning.text) + "}";
}

}  // namespace

std::string EditorAnswerJson(const Checked<DesignSummary>& summary) {
  // This test comes first because the lines after it read through the summary. A refusal adds its
  // kind and values to the plain error.
  if (!summary) return "{\"ok\":false,\"error\":" + JsonQuoted(summary.message()) + "}";
  if (summary->refusal) {
    return "{\"ok\":false,\"error\":" + JsonQuoted(summary->refusal->text) + ",\"refusal\":" +
           WarningJson(*summary->refusal) + "}";
  }
  const Figure& figure = summary->figure;
  std::vector<std::string> lengths;
  // Side lengths are indexed by order, so entry 0 is skipped and the JSON's first length is order
  // 1's.
  for (int order = 1; order <= figure.orderCount; ++order) {
    lengths.push_back(DecimalText(figure.sideLengths[static_cast<std::size_t>(order)]));
  }
  std::string warnings = "[";
  for (const DesignWarning& warning : summary->warnings) warnings += (warnings.size() > 1 ? "," : "") + WarningJson(warning);
  warnings += "]";
  return "{\"ok\":true,\"link\":" + JsonQuoted(summary->link) + ",\"file\":" + JsonQuoted(summary->file) +
         ",\"segments\":" + std::to_string(figure.segmentCount) + ",\"span\":" +
         JsonQuoted(FourDigitText(summary->span)) + ",\"dimension\":" +
         JsonQuoted(summary->dimension > 0 ? FourDigitText(summary->dimension) : "") +
         ",\"orders\":" + std::to_string(figure.orderCount) + ",\"lengths\":" + JsonList(lengths) +
         ",\"warnings\":" + warnings + "}";
}

// The page paints every frame of a drawing: each pixel is one copy of its
// colour's four bytes, made once, rather than four stores of its own.
void WriteRgba(const Framebuffer& pixels, std::uint8_t* rgba, const std::array<Rgb, kColourCount>& palette) {
  static_assert(kColourCount == 16, "a pixel's colour is its low four bits");
  std::array<std::array<std::uint8_t, 4>, kColourCount> bytes{};
  for (std::size_t colour = 0; colour < bytes.size(); ++colour) {
    bytes[colour] = {palette[colour].r, palette[colour].g, palette[colour].b, 255};
  }
  // The mask keeps the index within the 16 entries: 0x1F takes colour 15. Pixel 3 fills bytes 12
  // to 15, so `rgba` needs four times pixels.size() bytes.
  for (std::size_t i = 0; i < pixels.size(); ++i) std::memcpy(rgba + 4 * i, bytes[pixels[i] & 0x0F].data(), 4);
}

}  // namespace fractales
