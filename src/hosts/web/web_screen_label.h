#pragma once
// The canvas's accessible name: which of the program's screens it shows,
// told from the screen's first text row and the figure being shown. Plain
// code, tested natively.

#include <string>
#include <string_view>

#include "program/language.h"

namespace fractales {

struct ProgramState;

// `readableText` is ReadableText of the screen; `figure` the figure the
// program shows or last showed; `language` the screens'.
std::string ScreenLabel(std::string_view readableText, int figure, Language language);

// Which of the program's screens a screen's text is of, and the order its
// first row names (0 where it names none).
enum class ProgramScreen { kOther, kGallery, kShow, kPrompt, kOrder };
struct SeenScreen {
  ProgramScreen screen = ProgramScreen::kOther;
  int order = 0;
};
SeenScreen SeeScreen(std::string_view readableText, Language language);
// "gallery", "show", "prompt", "order" or "other", for the page.
std::string_view ScreenKindName(ProgramScreen screen);

// The digits the page's previous and next order buttons press while the
// order browser waits (0: none): one below and one above the last order
// drawn, from 1 to the figure's highest order (at most 9, the last digit).
struct OrderSteps {
  int previous = 0;
  int next = 0;
  bool operator==(const OrderSteps&) const = default;
};
OrderSteps StepsFromOrder(ProgramScreen screen, int lastOrderDrawn, int highestOrder);

// The keys, in the key-script notation, that bring a program just started
// back to `screen`: the figure's digit, a space for each pause of the show
// passed (`showOrders` of them to its end), and the order drawn alone; none
// for the gallery or any other screen. `order` is the show's order drawn, or
// the order browser's.
std::string ReturningKeys(ProgramScreen screen, int figure, int order, int showOrders);

// The order of the figure drawn at full size on the screen now, or last: the
// one whose side length the turtle steps; 0 at the thumbnails' size.
int OrderOnScreen(const ProgramState& state);

}  // namespace fractales
