#include "hosts/web/web_screen_label.h"

#include <array>

#include "program/program_state.h"
#include "program/screens/screen_text.h"

namespace fractales {
namespace {

// The text each screen's first row begins with, and the screen's name.
struct ScreenOpening {
  ScreenText firstRow;
  ScreenText name;
};
constexpr std::array<ScreenOpening, 4> kOpenings = {{
    {ScreenText::kGalleryQuestion, ScreenText::kNameOfGallery},
    {ScreenText::kShowTitle, ScreenText::kNameOfShow},
    {ScreenText::kBrowserQuestion, ScreenText::kNameOfPrompt},
    {ScreenText::kOrderDrawn, ScreenText::kNameOfOrder},
}};

// The number that ends a row: the order drawn.
std::string_view TrailingNumber(std::string_view row) {
  std::size_t start = row.size();
  while (start > 0 && row[start - 1] >= '0' && row[start - 1] <= '9') --start;
  return row.substr(start);
}

// The screen's name, its numbers put in their places.
std::string Name(std::string_view pattern, int figure, std::string_view order) {
  std::string name;
  while (!pattern.empty()) {
    if (pattern.starts_with("{figure}")) {
      name += std::to_string(figure);
      pattern.remove_prefix(8);
    } else if (pattern.starts_with("{order}")) {
      name += order;
      pattern.remove_prefix(7);
    } else {
      name += pattern.front();
      pattern.remove_prefix(1);
    }
  }
  return name;
}

}  // namespace

int OrderOnScreen(const ProgramState& state) {
  if (state.drawing.drawScale != 1.0f) return 0;
  const Figure& figure = state.CurrentFigure();
  for (int order = 1; order <= figure.orderCount && order < kSideLengthSlots; ++order) {
    if (figure.sideLengths[static_cast<std::size_t>(order)] == state.turtle.stepLength) return order;
  }
  return 0;
}

std::string ScreenLabel(std::string_view readableText, int figure, Language language) {
  const std::string_view firstRow = readableText.substr(0, readableText.find('\n'));
  for (const auto& [opening, name] : kOpenings) {
    if (firstRow.starts_with(ScreenTextIn(language, opening))) {
      return Name(ScreenTextIn(language, name), figure, TrailingNumber(firstRow));
    }
  }
  return std::string(ScreenTextIn(language, ScreenText::kNameOfOtherScreen));
}

}  // namespace fractales
