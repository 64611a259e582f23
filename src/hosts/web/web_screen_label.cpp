#include "hosts/web/web_screen_label.h"

#include <array>

#include "program/program_state.h"

namespace fractales {
namespace {

enum class Screen { kGallery, kShow, kPrompt, kOrder };

struct ScreenOpening {
  std::string_view firstRow;  // how the screen's first text row begins
  Screen screen;
};
constexpr std::array<ScreenOpening, 4> kOpenings = {{
    {"¿Te gustan estos dibujos?", Screen::kGallery},
    {"Vas a ver cómo se dibuja", Screen::kShow},
    {"Se generan repitiendo", Screen::kPrompt},
    {"Dibujo con nº de orden", Screen::kOrder},
}};

// The number that ends a row ("Dibujo con nº de orden  4").
std::string_view TrailingNumber(std::string_view row) {
  std::size_t start = row.size();
  while (start > 0 && row[start - 1] >= '0' && row[start - 1] <= '9') --start;
  return row.substr(start);
}

std::string Label(Screen screen, std::string_view firstRow, int figure) {
  const std::string figureName = "Figura " + std::to_string(figure);
  switch (screen) {
    case Screen::kGallery:
      return "Galería de las seis figuras, numeradas del 1 al 6";
    case Screen::kShow:
      return figureName + " dibujada paso a paso";
    case Screen::kPrompt:
      return figureName + ": elige un número de orden";
    case Screen::kOrder:
      return figureName + ", orden " + std::string(TrailingNumber(firstRow));
  }
  return {};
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

std::string ScreenLabel(std::string_view readableText, int figure) {
  const std::string_view firstRow = readableText.substr(0, readableText.find('\n'));
  for (const auto& [opening, screen] : kOpenings) {
    if (firstRow.starts_with(opening)) return Label(screen, firstRow, figure);
  }
  return "Pantalla de fractales";
}

}  // namespace fractales
