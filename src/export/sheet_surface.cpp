/*
 * Makes cairo surfaces that write a PDF or SVG into the caller's vector, and finishes them.
 * PageSurface gives cairo the vector's address, which AppendToBytes gets back with each piece of
 * output, so the vector must stay in place until the surface is finished. FinishSurface then turns
 * cairo's status into an exception or a failure.
 */
#include "export/sheet_surface.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>

#include <chrono>
#include <cstdio>
#include <new>
#include <optional>

#include "system/process.h"

namespace fractales {
namespace {

// Called from within cairo, which no exception may cross: short of memory,
// cairo is told so and says it when the page is finished.
cairo_status_t AppendToBytes(void* closure, const unsigned char* data, unsigned int length) {
  auto* bytes = static_cast<std::vector<std::uint8_t>*>(closure);
  try {
    bytes->insert(bytes->end(), data, data + length);
  } catch (const std::bad_alloc&) {
    return CAIRO_STATUS_NO_MEMORY;
  }
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::string IsoMoment(std::int64_t seconds) {
  const std::chrono::sys_seconds moment{std::chrono::seconds{seconds}};
  // Rounding down, not towards zero, keeps the time of day positive before 1970: -1 gives
  // 1969-12-31T23:59:59.
  const std::chrono::sys_days day = std::chrono::floor<std::chrono::days>(moment);
  const std::chrono::year_month_day date{day};
  const std::chrono::hh_mm_ss time{moment - day};
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()));
  return text;
}

Surface PageSurface(SheetFormat format, Paper paper, const std::string& title, std::vector<std::uint8_t>& bytes,
                    int pages) {
  const PageSize page = PageSizeOf(paper);
  if (format == SheetFormat::kSvg) {
    Surface surface(cairo_svg_surface_create_for_stream(AppendToBytes, &bytes, page.width, page.height * pages));
    cairo_svg_surface_restrict_to_version(surface.get(), CAIRO_SVG_VERSION_1_1);
    // The page's size is in points, so the unit is named for the file's width and height to be
    // read as such.
    cairo_svg_surface_set_document_unit(surface.get(), CAIRO_SVG_UNIT_PT);
    return surface;
  }
  // `pages` plays no part here: the height is one page's, and a PDF gets its further pages from
  // cairo_show_page.
  Surface surface(cairo_pdf_surface_create_for_stream(AppendToBytes, &bytes, page.width, page.height));
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, title.c_str());
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "fractales");
  // Made at SOURCE_DATE_EPOCH when it is set: the same sheet twice, or on two
  // systems, is then the same bytes.
  if (const std::optional<std::int64_t> epoch = SourceDateEpoch()) {
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATE_DATE, IsoMoment(*epoch).c_str());
  }
  return surface;
}

Checked<void> FinishSurface(cairo_surface_t* surface, const std::string& what) {
  // Finishing writes out what cairo still holds, so the status is read after it; read earlier, it
  // would miss a failure in those last writes. The surface is not destroyed here and stays its
  // owner's to release.
  cairo_surface_finish(surface);
  const cairo_status_t status = cairo_surface_status(surface);
  if (status == CAIRO_STATUS_NO_MEMORY) throw std::bad_alloc();
  if (status != CAIRO_STATUS_SUCCESS) return Failed("cannot draw " + what + ": " + cairo_status_to_string(status));
  return {};
}

}  // namespace fractales
