/*
 * Tells which screen is showing by matching its first text row against the known openings in the
 * given language, and takes the order from the digits that end the row. From the screen and order
 * found, other functions work out the keys that lead back to it and the digits for the order
 * buttons. OrderOnScreen works from the program's state instead of the text. Nothing is kept
 * between calls.
 */
#include "hosts/web/web_screen_label.h"

#include <algorithm>
#include <array>
#include <string>

#include "program/program_state.h"
#include "program/screens/screen_text.h"

namespace fractales {
namespace {

// The text each screen's first row begins with, and the screen's name.
struct ScreenOpening {
  ScreenText firstRow;
  ScreenText name;
  ProgramScreen screen;
};
// Tried from top to bottom, and the first match wins. kOther has no row because it is the answer
// when none matches.
constexpr std::array<ScreenOpening, 4> kOpenings = {{
    {ScreenText::kGalleryQuestion, ScreenText::kNameOfGallery, ProgramScreen::kGallery},
    {ScreenText::kShowTitle, ScreenText::kNameOfShow, ProgramScreen::kShow},
    {ScreenText::kBrowserQuestion, ScreenText::kNameOfPrompt, ProgramScreen::kPrompt},
    {ScreenText::kOrderDrawn, ScreenText::kNameOfOrder, ProgramScreen::kOrder},
}};
constexpr int kHighestDigit = 9;

// Without a line break, find gives npos and substr returns the whole text.
std::string_view FirstRow(std::string_view readableText) { return readableText.substr(0, readableText.find('\n')); }

// The language must be the one the screen was written in, or no opening matches. A prefix is
// enough, since a row may go on with a number.
const ScreenOpening* OpeningOf(std::string_view firstRow, Language language) {
  for (const ScreenOpening& opening : kOpenings) {
    if (firstRow.starts_with(ScreenTextIn(language, opening.firstRow))) return &opening;
  }
  return nullptr;
}

// The number that ends a row: the order drawn.
std::string_view TrailingNumber(std::string_view row) {
  // Walks back from the end: "order 12" gives "12", and a row that ends in no digit gives an empty
  // view. The view points into the row's own text.
  std::size_t start = row.size();
  while (start > 0 && row[start - 1] >= '0' && row[start - 1] <= '9') --start;
  return row.substr(start);
}

}  // namespace

int OrderOnScreen(const ProgramState& state) {
  if (state.drawing.drawScale != 1.0f) return 0;
  const Figure& figure = state.CurrentFigure();
  for (int order = 1; order <= figure.orderCount && order < kSideLengthSlots; ++order) {
    // Exact equality, with no tolerance: the turtle's step has to be the table's value unchanged.
    // If two orders share a length, the lower one is returned.
    if (figure.sideLengths[static_cast<std::size_t>(order)] == state.turtle.stepLength) return order;
  }
  return 0;
}

std::string ScreenLabel(std::string_view readableText, int figure, Language language) {
  const std::string_view firstRow = FirstRow(readableText);
  if (const ScreenOpening* opening = OpeningOf(firstRow, language)) {
    return FilledIn(ScreenTextIn(language, opening->name),
                    {{"figure", std::to_string(figure)}, {"order", std::string(TrailingNumber(firstRow))}});
  }
  return std::string(ScreenTextIn(language, ScreenText::kNameOfOtherScreen));
}

SeenScreen SeeScreen(std::string_view readableText, Language language) {
  const std::string_view firstRow = FirstRow(readableText);
  const ScreenOpening* opening = OpeningOf(firstRow, language);
  if (opening == nullptr) return {};
  const std::string_view digits = TrailingNumber(firstRow);
  // At most two digits are accepted, which also keeps stoi from overflowing on a long run of
  // digits; three digits give order 0.
  const bool numbered = opening->screen == ProgramScreen::kOrder && !digits.empty() && digits.size() <= 2;
  return SeenScreen{opening->screen, numbered ? std::stoi(std::string(digits)) : 0};
}

std::string_view ScreenKindName(ProgramScreen screen) {
  switch (screen) {
    case ProgramScreen::kGallery:
      return "gallery";
    case ProgramScreen::kShow:
      return "show";
    case ProgramScreen::kPrompt:
      return "prompt";
    case ProgramScreen::kOrder:
      return "order";
    case ProgramScreen::kOther:
      break;
  }
  return "other";
}

// With figure 4 and three show orders, the prompt takes "4" and three spaces, and order 2 in the
// browser takes the same followed by "2". Figures and orders above 9 have no single key, so they
// give an empty string.
std::string ReturningKeys(ProgramScreen screen, int figure, int order, int showOrders) {
  if (figure < 1 || figure > kHighestDigit) return {};
  const std::string chosen = std::to_string(figure);
  switch (screen) {
    case ProgramScreen::kShow:
      // Order 1 appears before a pause is passed, so order 3 needs two spaces.
      return chosen + std::string(static_cast<std::size_t>(std::clamp(order - 1, 0, showOrders)), ' ');
    case ProgramScreen::kPrompt:
      return chosen + std::string(static_cast<std::size_t>(std::max(showOrders, 0)), ' ');
    case ProgramScreen::kOrder:
      if (order < 1 || order > kHighestDigit) return {};
      return chosen + std::string(static_cast<std::size_t>(std::max(showOrders, 0)), ' ') + std::to_string(order);
    case ProgramScreen::kGallery:
    case ProgramScreen::kOther:
      break;
  }
  return {};
}

OrderSteps StepsFromOrder(ProgramScreen screen, int lastOrderDrawn, int highestOrder) {
  if (screen != ProgramScreen::kPrompt && screen != ProgramScreen::kOrder) return {};
  const int highest = std::min(highestOrder, kHighestDigit);
  // A digit outside the range becomes 0, which leaves that button without a key. With highest
  // order 6, having drawn 6 gives previous 5 and next 0; having drawn 1 gives previous 0 and next
  // 2.
  const auto within = [highest](int order) { return order >= 1 && order <= highest ? order : 0; };
  // Before an order is drawn there is nothing to step back to, and next starts at 1.
  if (lastOrderDrawn < 1) return OrderSteps{0, within(1)};
  return OrderSteps{within(lastOrderDrawn - 1), within(lastOrderDrawn + 1)};
}

}  // namespace fractales
