#pragma once
// The worksheet's text through cairo: the sheet's font at a size, lines
// placed by their left edge, centre or right edge, and the lesson's phrases
// typeset, their exponents raised and their indices lowered in a smaller
// size, broken into lines at blanks where they are wider than the room.

#include <cairo.h>

#include <string>
#include <vector>

#include "lesson/numbers/lesson_document.h"

namespace fractales {

// The sheet's font (sheet_font.h) at its regular or bold weight for what
// `cr` draws next, once CheckSheetFont has passed; with its size, SetFont.
void SelectSheetFont(cairo_t* cr, bool bold);
void SetFont(cairo_t* cr, double size, bool bold = false);
double TextWidth(cairo_t* cr, const std::string& text);

enum class Align { kLeft, kCentre, kRight };
// `x` is the left edge, the centre or the right edge; `y` the baseline.
void ShowText(cairo_t* cr, const std::string& text, double x, double y, Align align);

// The phrase's lines no wider than `width` at the font's `size`.
std::vector<Phrase> WrappedPhrase(cairo_t* cr, const Phrase& phrase, double width, double size);
double PhraseWidth(cairo_t* cr, const Phrase& phrase, double size);
// One line, its left edge at `x`, its baseline at `y`; in bold where asked.
void ShowPhrase(cairo_t* cr, const Phrase& phrase, double x, double y, double size, bool bold = false);

struct Box {
  double x = 0, y = 0, width = 0, height = 0;
};
void StrokeBox(cairo_t* cr, const Box& box, double lineWidth);

}  // namespace fractales
