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
      return FilledIn(ScreenTextIn(language, name),
                      {{"figure", std::to_string(figure)}, {"order", std::string(TrailingNumber(firstRow))}});
    }
  }
  return std::string(ScreenTextIn(language, ScreenText::kNameOfOtherScreen));
}

}  // namespace fractales
