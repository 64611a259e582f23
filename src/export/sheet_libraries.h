#pragma once
// The worksheet's libraries, cairo and fontconfig, loaded when a sheet is
// made and not before: with the font, X11 and image libraries they bring they
// cost every other command more at start than its own work. The program is
// not linked with them: this file defines each of their functions the sheet
// calls, by the library's own name and declaration, as a call through a
// table filled from the library on the sheet's first call. A function missing
// from the lists shows as an undefined reference when the program is linked;
// add it here.

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>
// The Windows program has no fontconfig (export/sheet_font_linked.cpp).
#ifndef _WIN32
#include <fontconfig/fontconfig.h>
#endif

#include <string>

#include "base/checked.h"

namespace fractales {

// X(result, name, (parameters), (arguments)) for each function the sheet calls.
#define FRACTALES_CAIRO_FUNCTIONS(X) \
  X(cairo_t*, cairo_create, (cairo_surface_t* target), (target)) \
  X(void, cairo_destroy, (cairo_t* cr), (cr)) \
  X(void, cairo_line_to, (cairo_t* cr, double x, double y), (cr, x, y)) \
  X(void, cairo_move_to, (cairo_t* cr, double x, double y), (cr, x, y)) \
  X(void, cairo_paint, (cairo_t* cr), (cr)) \
  X(cairo_surface_t*, cairo_pdf_surface_create_for_stream, (cairo_write_func_t write_func, void* closure, double width_in_points, double height_in_points), (write_func, closure, width_in_points, height_in_points)) \
  X(void, cairo_pdf_surface_set_metadata, (cairo_surface_t* surface, cairo_pdf_metadata_t metadata, const char* utf8), (surface, metadata, utf8)) \
  X(void, cairo_rectangle, (cairo_t* cr, double x, double y, double width, double height), (cr, x, y, width, height)) \
  X(void, cairo_select_font_face, (cairo_t* cr, const char* family, cairo_font_slant_t slant, cairo_font_weight_t weight), (cr, family, slant, weight)) \
  X(void, cairo_set_dash, (cairo_t* cr, const double* dashes, int num_dashes, double offset), (cr, dashes, num_dashes, offset)) \
  X(void, cairo_set_font_size, (cairo_t* cr, double size), (cr, size)) \
  X(void, cairo_set_line_join, (cairo_t* cr, cairo_line_join_t line_join), (cr, line_join)) \
  X(void, cairo_set_line_width, (cairo_t* cr, double width), (cr, width)) \
  X(void, cairo_set_source_rgb, (cairo_t* cr, double red, double green, double blue), (cr, red, green, blue)) \
  X(void, cairo_show_page, (cairo_t* cr), (cr)) \
  X(void, cairo_show_text, (cairo_t* cr, const char* utf8), (cr, utf8)) \
  X(const char*, cairo_status_to_string, (cairo_status_t status), (status)) \
  X(void, cairo_stroke, (cairo_t* cr), (cr)) \
  X(void, cairo_surface_destroy, (cairo_surface_t* surface), (surface)) \
  X(void, cairo_surface_finish, (cairo_surface_t* surface), (surface)) \
  X(cairo_status_t, cairo_surface_status, (cairo_surface_t* surface), (surface)) \
  X(cairo_surface_t*, cairo_svg_surface_create_for_stream, (cairo_write_func_t write_func, void* closure, double width_in_points, double height_in_points), (write_func, closure, width_in_points, height_in_points)) \
  X(void, cairo_svg_surface_restrict_to_version, (cairo_surface_t* surface, cairo_svg_version_t version), (surface, version)) \
  X(void, cairo_svg_surface_set_document_unit, (cairo_surface_t* surface, cairo_svg_unit_t unit), (surface, unit)) \
  X(void, cairo_text_extents, (cairo_t* cr, const char* utf8, cairo_text_extents_t* extents), (cr, utf8, extents))

#ifndef _WIN32
#define FRACTALES_FONTCONFIG_FUNCTIONS(X) \
  X(FcBool, FcConfigSubstitute, (FcConfig* config, FcPattern* p, FcMatchKind kind), (config, p, kind)) \
  X(void, FcDefaultSubstitute, (FcPattern* pattern), (pattern)) \
  X(FcPattern*, FcFontMatch, (FcConfig* config, FcPattern* p, FcResult* result), (config, p, result)) \
  X(FcPattern*, FcNameParse, (const FcChar8* name), (name)) \
  X(void, FcPatternDestroy, (FcPattern* p), (p)) \
  X(FcResult, FcPatternGetString, (const FcPattern* p, const char* object, int n, FcChar8** s), (p, object, n, s))
#endif

#define FRACTALES_LIBRARY_POINTER(result, name, parameters, arguments) decltype(&::name) name = nullptr;
struct CairoFunctions {
  FRACTALES_CAIRO_FUNCTIONS(FRACTALES_LIBRARY_POINTER)
};
#ifndef _WIN32
struct FontconfigFunctions {
  FRACTALES_FONTCONFIG_FUNCTIONS(FRACTALES_LIBRARY_POINTER)
};
#endif
#undef FRACTALES_LIBRARY_POINTER

inline constexpr const char* kCairoLibrary = "libcairo.so.2";
inline constexpr const char* kFontconfigLibrary = "libfontconfig.so.1";

// The table of `library`, loaded for the rest of the run; the failure names
// the package to install and what is missing, on one line.
Checked<CairoFunctions> OpenCairoLibrary(const std::string& library);
#ifndef _WIN32
Checked<FontconfigFunctions> OpenFontconfigLibrary(const std::string& library);
#endif

// Both libraries, opened on the first call, before any of their functions is
// called; later calls give the same outcome.
Checked<void> LoadSheetLibraries();

}  // namespace fractales
