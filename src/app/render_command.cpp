// Placeholder until the export lands.
#include <iostream>

#include "app/commands.h"

namespace fractales {

int RunRenderCommand(const RenderOptions&) {
  std::cerr << "fractales: render is not built yet\n";
  return 2;
}

}  // namespace fractales
