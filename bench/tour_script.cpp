#include "tour_script.h"

#include <sstream>

#include "program/program_state.h"
#include "scripts/scripted_keyboard.h"

namespace fractales {

std::string TourScript(const FigureCatalogue& catalogue) {
  std::string script;
  for (int figure = 1; figure <= kFigureCount; ++figure) {
    const Figure& record = catalogue.figures[static_cast<std::size_t>(figure)];
    script += static_cast<char>('0' + figure);
    // One key for each pause of the show: depths -1 to stepLimit - 1.
    script.append(static_cast<std::size_t>(record.stepLimit + 1), 'p');
    // The key that ends each order's pause asks for the next order; x leaves.
    for (int order = 1; order <= record.orderCount; ++order) script += static_cast<char>('0' + order);
    script += 'x';
  }
  return script + "F";
}

std::string BuiltInTourScript() {
  ScreenModel screen;
  ScriptedKeyboard keys({}, screen);
  std::ostringstream errors;
  Services services(screen, keys, errors);
  ProgramState state(services);
  state.drawing.currentFigure = kFigureCount;
  LoadCatalogue(state);
  return TourScript(state.catalogue);
}

}  // namespace fractales
