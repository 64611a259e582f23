#pragma once
// The sheets' cairo surfaces: a PDF or SVG page of the paper's size written
// into memory, its title and creator in the PDF's metadata and its date
// SOURCE_DATE_EPOCH's where that is set, so that the same sheet made twice
// is the same bytes; and what finishing it says.

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/checked.h"
#include "export/worksheet.h"

namespace fractales {

struct SurfaceDeleter {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDeleter {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

// A page of `paper` in `format`, each byte cairo writes appended to `bytes`.
// An SVG has no pages: one of `pages` pages is as high as they are, one
// under the other.
Surface PageSurface(SheetFormat format, Paper paper, const std::string& title, std::vector<std::uint8_t>& bytes,
                    int pages = 1);

// Finishes the surface: short of memory throws std::bad_alloc, any other
// failure of cairo's is "cannot draw WHAT: REASON".
Checked<void> FinishSurface(cairo_surface_t* surface, const std::string& what);

// "2023-11-14T22:13:20", the UTC moment of `seconds` since 1970.
std::string IsoMoment(std::int64_t seconds);

}  // namespace fractales
