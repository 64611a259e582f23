#include "export/sheet_text.h"

#include "export/sheet_font.h"

#include <string_view>

namespace fractales {
namespace {

// An exponent's or an index's size and its shift from the baseline, in
// shares of the line's size.
constexpr double kScriptSize = 0.7;
constexpr double kRaised = 0.38, kLowered = 0.18;

double ScriptSize(Script script, double size) { return script == Script::kBase ? size : size * kScriptSize; }

// Whether `text` begins with a mark that stays on the line of the word before
// it, blank or not, as in French's "augmentent ?" and "Note :" (no line
// break before closing and separating punctuation, as browsers lay it out).
bool BeginsWithClosingMark(std::string_view text) {
  for (const std::string_view mark : {"?", "!", ":", ";", ",", ".", ")", "\u00bb"}) {
    if (text.substr(0, mark.size()) == mark) return true;
  }
  return false;
}

// The phrase cut into pieces that may begin a line: a blank of a base run
// ends a piece, unless what follows it is a closing mark.
std::vector<Phrase> Pieces(const Phrase& phrase) {
  std::vector<Phrase> pieces(1);
  for (const Run& run : phrase.runs) {
    if (run.script != Script::kBase) {
      pieces.back().Add(run.text, run.script);
      continue;
    }
    std::size_t from = 0;
    for (std::size_t blank; (blank = run.text.find(' ', from)) != std::string::npos; from = blank + 1) {
      pieces.back().Add(run.text.substr(from, blank + 1 - from));
      if (!BeginsWithClosingMark(std::string_view(run.text).substr(blank + 1))) pieces.emplace_back();
    }
    pieces.back().Add(run.text.substr(from));
  }
  return pieces;
}

}  // namespace

void SetFont(cairo_t* cr, double size, bool bold) {
  SelectSheetFont(cr, bold);
  cairo_set_font_size(cr, size);
}

double TextWidth(cairo_t* cr, const std::string& text) {
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  return extents.x_advance;
}

void ShowText(cairo_t* cr, const std::string& text, double x, double y, Align align) {
  const double width = TextWidth(cr, text);
  const double left = align == Align::kLeft ? x : align == Align::kCentre ? x - width / 2 : x - width;
  cairo_move_to(cr, left, y);
  cairo_show_text(cr, text.c_str());
}

double PhraseWidth(cairo_t* cr, const Phrase& phrase, double size) {
  double width = 0;
  for (const Run& run : phrase.runs) {
    cairo_set_font_size(cr, ScriptSize(run.script, size));
    width += TextWidth(cr, run.text);
  }
  cairo_set_font_size(cr, size);
  return width;
}

std::vector<Phrase> WrappedPhrase(cairo_t* cr, const Phrase& phrase, double width, double size) {
  std::vector<Phrase> lines(1);
  double used = 0;
  for (const Phrase& piece : Pieces(phrase)) {
    const double wide = PhraseWidth(cr, piece, size);
    if (used > 0 && used + wide > width) {
      lines.emplace_back();
      used = 0;
    }
    lines.back().Add(piece);
    used += wide;
  }
  return lines;
}

void ShowPhrase(cairo_t* cr, const Phrase& phrase, double x, double y, double size, bool bold) {
  for (const Run& run : phrase.runs) {
    SetFont(cr, ScriptSize(run.script, size), bold);
    const double shift = run.script == Script::kSuperscript ? -size * kRaised
                         : run.script == Script::kSubscript ? size * kLowered
                                                            : 0;
    cairo_move_to(cr, x, y + shift);
    cairo_show_text(cr, run.text.c_str());
    x += TextWidth(cr, run.text);
  }
  SetFont(cr, size, bold);
}

void StrokeBox(cairo_t* cr, const Box& box, double lineWidth) {
  cairo_set_line_width(cr, lineWidth);
  cairo_rectangle(cr, box.x, box.y, box.width, box.height);
  cairo_stroke(cr);
}

}  // namespace fractales
