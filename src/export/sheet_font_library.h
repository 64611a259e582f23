#pragma once
// fontconfig, which the sheet's font check asks (sheet_font.cpp), loaded
// with that check and not before, as cairo is (sheet_libraries.h). The
// Windows program asks Windows instead (sheet_font_linked.cpp).

#include <fontconfig/fontconfig.h>

#include "base/checked.h"
#include "system/library_loader.h"

namespace fractales {

// X(result, name, (parameters), (arguments)) for each function the font check calls.
#define FRACTALES_FONTCONFIG_FUNCTIONS(X) \
  X(FcBool, FcConfigSubstitute, (FcConfig* config, FcPattern* p, FcMatchKind kind), (config, p, kind)) \
  X(void, FcDefaultSubstitute, (FcPattern* pattern), (pattern)) \
  X(FcPattern*, FcFontMatch, (FcConfig* config, FcPattern* p, FcResult* result), (config, p, result)) \
  X(FcPattern*, FcNameParse, (const FcChar8* name), (name)) \
  X(void, FcPatternDestroy, (FcPattern* p), (p)) \
  X(FcResult, FcPatternGetString, (const FcPattern* p, const char* object, int n, FcChar8** s), (p, object, n, s))

FRACTALES_LIBRARY_TABLE(FontconfigFunctions, FRACTALES_FONTCONFIG_FUNCTIONS)

inline constexpr LoadableLibrary kFontconfigLibrary{
    "the worksheet's font check needs fontconfig",
    {"libfontconfig.so.1", "libfontconfig-1.dll", "libfontconfig.1.dylib"},
    "libfontconfig1"};

}  // namespace fractales
