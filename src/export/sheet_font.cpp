/*
 * Checks that fontconfig answers the sheet's font name with that very family, and selects that
 * family on a cairo context. The check loads cairo, then fontconfig, before it asks anything,
 * because the `extern "C"` definitions at the end send each fontconfig call through the loaded
 * library's table.
 */
#include "export/sheet_font.h"

#include <memory>
#include <string>

#include "base/text.h"
#include "export/sheet_font_library.h"
#include "export/sheet_libraries.h"
#include "export/sheet_text.h"

namespace fractales {
namespace {

struct PatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

// The family fontconfig would draw kSheetFont with, as cairo asks for it; empty
// when it has no font at all.
std::string SubstitutedFamily() {
  Pattern asked(FcNameParse(reinterpret_cast<const FcChar8*>(kSheetFont)));
  if (!asked) return {};
  // The configuration's rules go in first and the defaults then fill what is still unset;
  // FcFontMatch expects a pattern that has had both.
  FcConfigSubstitute(nullptr, asked.get(), FcMatchPattern);
  FcDefaultSubstitute(asked.get());
  FcResult result = FcResultNoMatch;
  Pattern found(FcFontMatch(nullptr, asked.get(), &result));
  FcChar8* family = nullptr;
  if (!found || FcPatternGetString(found.get(), FC_FAMILY, 0, &family) != FcResultMatch) return {};
  // The characters belong to `found`, so they are copied into the returned string before its
  // deleter frees them.
  return reinterpret_cast<const char*>(family);
}

}  // namespace

Checked<void> CheckSheetFont() {
  TRY(LoadSheetLibraries());
  TRY((LoadOnce<FontconfigFunctions, kFontconfigLibrary>()));
  const std::string family = SubstitutedFamily();
  // The whole name must be equal: "DejaVu Sans Mono" would be refused and quoted in the message,
  // and an empty family becomes "no font at all".
  if (family == kSheetFont) return {};
  const std::string instead = family.empty() ? std::string("no font at all") : Quoted(family);
  return Failed(std::string("the worksheet's font ") + kSheetFont + " is not installed (fontconfig would give " +
                instead + "); install fonts-dejavu-core");
}

void SelectSheetFont(cairo_t* cr, bool bold) {
  cairo_select_font_face(cr, kSheetFont, CAIRO_FONT_SLANT_NORMAL, bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
}

}  // namespace fractales

// fontconfig's functions as the font check calls them, each through the table.
#define FRACTALES_FONTCONFIG_FORWARD(result, name, parameters, arguments)                                             \
  extern "C" result name parameters {                                                                            \
    return fractales::LoadedFunctions<fractales::FontconfigFunctions, fractales::kFontconfigLibrary>().name arguments; \
  }
FRACTALES_FONTCONFIG_FUNCTIONS(FRACTALES_FONTCONFIG_FORWARD)
#undef FRACTALES_FONTCONFIG_FORWARD
