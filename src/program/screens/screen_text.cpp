#include "program/screens/screen_text.h"

#include <array>

#include "program/program_state.h"
#include "services/cp437.h"

namespace fractales {
namespace {

constexpr std::size_t kTextCount = static_cast<std::size_t>(ScreenText::kNameOfOtherScreen) + 1;
using Texts = std::array<std::string_view, kTextCount>;

// In the order of ScreenText. The spacing is the program's own: the blank
// before the comma, the two blanks after "y", the blank that ends a row
// before its number.
constexpr Texts kSpanish = {
    "¿Te gustan estos dibujos? ¿Sabrías cómo se generan?",
    "Elije el que desees ... y te lo explicaremos gráficamente.",
    "Pulsa 'F' para acabar.",
    "Vas a ver cómo se dibuja 'paso a paso'.",
    "Pulsa cualquier tecla para continuar...",
    "Se generan repitiendo un modelo base ,¿cuál?",
    "¿Alguno en especial? Introduce el número de orden, entre '1' y  '",
    "'",
    "Dibujo con nº de orden ",
    "Galería de las seis figuras, numeradas del 1 al 6",
    "Figura {figure} dibujada paso a paso",
    "Figura {figure}: elige un número de orden",
    "Figura {figure}, orden {order}",
    "Pantalla de fractales",
};

}  // namespace

std::string_view ScreenTextIn(Language language, ScreenText text) {
  (void)language;  // the screens speak Spanish only, for now
  return kSpanish[static_cast<std::size_t>(text)];
}

void PrintProgramText(ProgramState& state, ScreenText text, LineEnd lineEnd) {
  state.io.PrintText(Cp437FromUtf8(ScreenTextIn(state.language, text)), lineEnd);
}

}  // namespace fractales
