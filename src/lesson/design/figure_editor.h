#pragma once
// What the page's editor shows of a design as the student edits it: the
// link, the catalogue file "Guardar" downloads, the dimension, the warnings
// by kind (the page words them in the student's language), and a preview of
// orders 1 to 3 as the program draws them at full size.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/checked.h"
#include "lesson/design/figure_design.h"
#include "services/screen_geometry.h"

namespace fractales {

// One thing the student should know, by kind, with the numbers its words
// need; `text` says it the way `catalogue --check` does.
struct DesignWarning {
  std::string kind;  // "turns", "close", "crosses", "overlaps", "span", "screen", "check", "undrawable"
  std::vector<std::string> values;
  std::string text;
};

struct DesignSummary {
  FigureDesign design;
  Figure figure;       // the record worked out
  std::string link;    // the value of ?figure=
  std::string file;    // the catalogue file, with comments
  double span = 0;
  double dimension = 0;  // log segments / log span; 0 when the span gives none
  std::vector<DesignWarning> warnings;
  std::unique_ptr<Framebuffer> preview;  // orders 1 to 3, full size
  // Set when the design makes no figure that can be drawn: why, by kind
  // ("undrawable", with the span), and then there is no file, no preview,
  // and nothing to try or save.
  std::optional<DesignWarning> refusal;
};

// The orders whose copies are checked for crossing each other, at least.
inline constexpr int kCrossingCheckedOrders = 4;

// The orders the preview draws, one over another.
inline constexpr int kPreviewOrders = 3;

// `header` opens the catalogue file (catalogue_writer.h).
Checked<DesignSummary> SummariseDesign(const FigureDesign& design, std::string_view header);

// The comment the designed figure carries in its file: what it was made of,
// its span and dimension, and its link.
std::string DesignNote(const FigureDesign& design, const Figure& figure);

// The catalogue file of a design: the built-in figures with it in its place;
// refused when the design makes no figure that can be drawn.
Checked<std::string> DesignedCatalogueFile(const FigureDesign& design, std::string_view header);

// Whether one copy of the base model of unit segments crosses or touches
// itself anywhere but where consecutive segments meet.
bool ModelCrossesItself(const Figure& figure);

// `value` with four significant digits, as the notes and the page show it.
std::string FourDigitText(double value);

}  // namespace fractales
