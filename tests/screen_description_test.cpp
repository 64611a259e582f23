// What the page tells screen readers: the screen's text rows as read, and the
// canvas's name for each of the program's screens.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "hosts/web/web_screen_label.h"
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

}  // namespace
}  // namespace fractales
