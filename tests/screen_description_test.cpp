// What the page tells screen readers: the screen's text rows as read, and the
// canvas's name for each of the program's screens.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "hosts/web/web_screen_label.h"
#include "program/screens/gallery.h"
#include "scripts/headless_session.h"
#include "services/readable_text.h"

namespace fractales {
namespace {

TEST(ScreenDescription, EachScreenHasItsTextAndName) {
  struct Case {
    const char* keys;
    const char* text;
    const char* label;
  };
  const Case cases[] = {
      {"",
       "¿Te gustan estos dibujos? ¿Sabrías cómo se generan?\n"
       "Elije el que desees ... y te lo explicaremos gráficamente.\n"
       "  1                          2                          3\n"
       "  4                          5                          6\n"
       "                                                       Pulsa 'F' para acabar.\n",
       "Galería de las seis figuras, numeradas del 1 al 6"},
      {"2", "Vas a ver cómo se dibuja 'paso a paso'.\nPulsa cualquier tecla para continuar...\n",
       "Figura 2 dibujada paso a paso"},
      {"3xxxxx",
       "Se generan repitiendo un modelo base ,¿cuál?\n"
       "¿Alguno en especial? Introduce el número de orden, entre '1' y  ' 6 '\n",
       "Figura 3: elige un número de orden"},
      {"2xxxxxx4", "Dibujo con nº de orden  4\nPulsa cualquier tecla para continuar...\n", "Figura 2, orden 4"},
      {"6xxxxxx7", "Dibujo con nº de orden  7\nPulsa cualquier tecla para continuar...\n", "Figura 6, orden 7"},
      {"F", "", "Pantalla de fractales"},
  };
  for (const Case& c : cases) {
    HeadlessSession session(ParseKeyScript(c.keys).value());
    session.Run();
    const std::string text = ReadableText(session.Screen());
    EXPECT_EQ(text, c.text) << c.keys;
    EXPECT_EQ(ScreenLabel(text, session.State().drawing.currentFigure, Language::kSpanish), c.label) << c.keys;
  }
}

// The panel beside the page's canvas shows the numbers of the order drawn at
// full size: each pause of the show, the browser's order, none in the gallery.
TEST(ScreenDescription, TheOrderOnScreen) {
  struct Case {
    const char* keys;
    int order;
  };
  const Case cases[] = {{"", 0},          {"2", 1},         {"2x", 2},        {"2xxxxx", 6},
                        {"2xxxxxx4", 4},  {"4xxxx", 5},     {"4xxxxx6", 6},   {"6xxxxxx7", 7},
                        {"2xxxxxx4x", 0}, {"{after:40}2", 0}};
  for (const Case& c : cases) {
    auto session = std::make_unique<HeadlessSession>(ParseKeyScript(c.keys).value());
    session->Run();
    EXPECT_EQ(OrderOnScreen(session->State()), c.order) << c.keys;
  }
}

// The page's order buttons and its taps on the gallery are told which screen
// shows and which order was last drawn; figure 2 has orders 1 to 7 and its
// show draws 1 to 6.
TEST(ScreenDescription, WhichScreenAndTheOrderButtonsSteps) {
  struct Case {
    const char* keys;
    ProgramScreen screen;
    OrderSteps steps;
  };
  const Case cases[] = {
      {"", ProgramScreen::kGallery, {}},
      {"2", ProgramScreen::kShow, {}},
      {"2xxxxxx", ProgramScreen::kPrompt, {5, 7}},  // the show's last order was 6
      {"2xxxxxx4", ProgramScreen::kOrder, {3, 5}},
      {"2xxxxxx1", ProgramScreen::kOrder, {0, 2}},
      {"2xxxxxx7", ProgramScreen::kOrder, {6, 0}},
      {"4xxxxx6", ProgramScreen::kOrder, {5, 0}},   // figure 4 stops at 6
  };
  for (const Case& c : cases) {
    auto session = std::make_unique<HeadlessSession>(ParseKeyScript(c.keys).value());
    session->Run();
    const SeenScreen seen = SeeScreen(ReadableText(session->Screen()), Language::kSpanish);
    EXPECT_EQ(seen.screen, c.screen) << c.keys;
    const int last = seen.screen == ProgramScreen::kOrder ? seen.order : OrderOnScreen(session->State());
    EXPECT_EQ(StepsFromOrder(seen.screen, last, session->State().CurrentFigure().orderCount), c.steps) << c.keys;
  }
  EXPECT_EQ(ScreenKindName(ProgramScreen::kGallery), "gallery");
  EXPECT_EQ(ScreenKindName(ProgramScreen::kOrder), "order");
  // Never past the digits, and from 1 when no order was drawn yet.
  EXPECT_EQ(StepsFromOrder(ProgramScreen::kOrder, 9, 12), (OrderSteps{8, 0}));
  EXPECT_EQ(StepsFromOrder(ProgramScreen::kPrompt, 0, 7), (OrderSteps{0, 1}));
}

// The language switch starts the page again at the screen it showed: the
// keys it keeps bring a new program to the same pixels. Figure 2's show has
// 6 orders, figure 4's 5 (its orders 1 to 6, the show's to 5).
TEST(ScreenDescription, ReturningKeysBringANewProgramBackToTheSameScreen) {
  struct Case {
    const char* keys;
    const char* returning;
  };
  const Case cases[] = {
      {"", ""}, {"2", "2"}, {"2xx", "2  "}, {"2xxxxx", "2     "}, {"2xxxxxx", "2      "},
      {"2xxxxxx4", "2      4"}, {"2xxxxxx47", "2      7"}, {"4xxxxx6", "4     6"}, {"3xx", "3  "},
  };
  for (const Case& c : cases) {
    auto shown = std::make_unique<HeadlessSession>(ParseKeyScript(c.keys).value());
    shown->Run();
    const ProgramState& state = shown->State();
    const SeenScreen seen = SeeScreen(ReadableText(shown->Screen()), Language::kSpanish);
    const int order = seen.screen == ProgramScreen::kOrder ? seen.order : OrderOnScreen(state);
    const std::string keys = ReturningKeys(seen.screen, state.drawing.currentFigure, order, state.CurrentFigure().stepLimit + 1);
    EXPECT_EQ(keys, c.returning) << c.keys;
    auto back = std::make_unique<HeadlessSession>(ParseKeyScript(keys).value());
    back->Run();
    EXPECT_TRUE(back->Screen().Pixels() == shown->Screen().Pixels()) << c.keys;
  }
  // Nothing for a figure no digit chooses, nor for an order past the digits.
  EXPECT_EQ(ReturningKeys(ProgramScreen::kShow, 0, 1, 6), "");
  EXPECT_EQ(ReturningKeys(ProgramScreen::kOrder, 2, 10, 6), "");
  EXPECT_EQ(ReturningKeys(ProgramScreen::kGallery, 2, 0, 6), "");
}

// The cells as the gallery's grid lines bound them: y 40-259 and 259-478,
// x 0-213, 213-426 and 426-639, labelled 1 2 3 over 4 5 6.
TEST(ScreenDescription, AGalleryPointIsInItsFiguresCell) {
  struct Case {
    int x, y, figure;
  };
  const Case cases[] = {
      {1, 41, 1},    {212, 258, 1}, {213, 41, 2},  {425, 100, 2}, {426, 100, 3}, {638, 258, 3},
      {1, 259, 4},   {100, 477, 4}, {300, 300, 5}, {500, 400, 6}, {638, 477, 6},
      {100, 39, 0},  {100, 0, 0},   {100, 478, 0}, {100, 479, 0}, {639, 100, 0}, {-1, 100, 0}, {100, -5, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(GalleryFigureAt(c.x, c.y), c.figure) << c.x << "," << c.y;
  // Each label's digit stands in its own cell (rows 4 and 18, columns 3, 30
  // and 57).
  HeadlessSession session(KeyScript{});
  session.Run();
  for (const auto& [row, column] : {std::pair{4, 3}, {4, 30}, {4, 57}, {18, 3}, {18, 30}, {18, 57}}) {
    const char digit = session.Screen().CharAt(row, column);
    ASSERT_TRUE(digit >= '1' && digit <= '6') << row << "," << column;
    EXPECT_EQ(GalleryFigureAt((column - 1) * 8 + 4, (row - 1) * 16 + 8), digit - '0') << row << "," << column;
  }
}

}  // namespace
}  // namespace fractales
