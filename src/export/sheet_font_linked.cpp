#include "export/sheet_font.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstddef>
#include <string>

#include "base/text.h"
#include "export/sheet_text.h"
#include "system/bounded_read.h"
#include "system/fonts.h"

namespace fractales {
namespace {

// Windows has no DejaVu Sans of its own, and its font engine would give other
// outlines than FreeType's: the sheet's font is read from the zip's copies of
// the files fontconfig gives on Linux, and drawn by the same FreeType.
constexpr const char* kFontFiles[2] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};
// DejaVu Sans is under a megabyte; a file many times that is not it.
constexpr std::size_t kLargestFontFile = std::size_t{8} << 20;

// One weight's file, which FreeType reads in place for the program's life,
// and cairo's face for it.
struct SheetFace {
  std::string bytes;
  FT_Face face = nullptr;
  cairo_font_face_t* cairo = nullptr;
};
SheetFace faces[2];

Failure MissingFont(const std::string& path, const std::string& reason) {
  return Failed(std::string("the worksheet's font ") + kSheetFont + " cannot be read from " + QuotedPath(path) + " (" +
                reason + "): keep the fonts folder of the zip beside fractales.exe");
}

Checked<void> LoadFace(SheetFace& sheetFace, const char* file) {
  if (sheetFace.cairo != nullptr) return {};
  static FT_Library library = nullptr;
  if (library == nullptr && FT_Init_FreeType(&library) != 0) {
    library = nullptr;
    return Failed("the worksheet's font engine (FreeType) cannot start");
  }
  const std::string path = FontFileBesideTheProgram(file);
  sheetFace.bytes = TRY(ReadAtMostOnePast(path, kLargestFontFile, Dash::kFileName,
                                          [&](ReadStep, const std::string& reason) { return MissingFont(path, reason); }));
  if (sheetFace.bytes.size() > kLargestFontFile) return MissingFont(path, "too large for a font");
  if (FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(sheetFace.bytes.data()),
                         static_cast<FT_Long>(sheetFace.bytes.size()), 0, &sheetFace.face) != 0) {
    sheetFace.face = nullptr;
    return MissingFont(path, "not a font FreeType reads");
  }
  cairo_font_face_t* cairo = cairo_ft_font_face_create_for_ft_face(sheetFace.face, 0);
  if (cairo_font_face_status(cairo) != CAIRO_STATUS_SUCCESS) {
    cairo_font_face_destroy(cairo);
    return MissingFont(path, "cairo cannot use it");
  }
  sheetFace.cairo = cairo;
  return {};
}

}  // namespace

Checked<void> CheckSheetFont() {
  TRY(LoadFace(faces[0], kFontFiles[0]));
  TRY(LoadFace(faces[1], kFontFiles[1]));
  return {};
}

void SelectSheetFont(cairo_t* cr, bool bold) { cairo_set_font_face(cr, faces[bold ? 1 : 0].cairo); }

}  // namespace fractales
