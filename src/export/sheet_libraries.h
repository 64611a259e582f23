#pragma once
// The worksheet's cairo, loaded when a sheet is made and not before: with
// the font, X11 and image libraries it brings it costs every other command
// more at start than its own work. The program is not linked with it: this
// file defines each of its functions the sheet calls, by cairo's own name and
// declaration, as a call through a table filled from the library on the
// sheet's first call (system/library_loader.h). A function missing from the
// list shows as an undefined reference when the program is linked; add it
// here. fontconfig, which the sheet's font check asks, is loaded the same way
// beside that check (sheet_font.cpp).

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>
#include "base/checked.h"
#include "system/library_loader.h"

namespace fractales {

// X(result, name, (parameters), (arguments)) for each function the sheet calls.
#define FRACTALES_CAIRO_FUNCTIONS(X) \
  X(cairo_t*, cairo_create, (cairo_surface_t* target), (target)) \
  X(void, cairo_destroy, (cairo_t* cr), (cr)) \
  X(void, cairo_fill, (cairo_t* cr), (cr)) \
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
  X(void, cairo_translate, (cairo_t* cr, double tx, double ty), (cr, tx, ty)) \
  X(void, cairo_text_extents, (cairo_t* cr, const char* utf8, cairo_text_extents_t* extents), (cr, utf8, extents))

FRACTALES_LIBRARY_TABLE(CairoFunctions, FRACTALES_CAIRO_FUNCTIONS)

inline constexpr LoadableLibrary kCairoLibrary{
    "the worksheet needs cairo", {"libcairo.so.2", "libcairo-2.dll", "libcairo.2.dylib"}, "libcairo2"};

// cairo, opened on the first call, before any of its functions is called;
// later calls give the same outcome.
Checked<void> LoadSheetLibraries();

}  // namespace fractales
