#include "hosts/sdl/sdl_library.h"

namespace fractales {

// The Windows program is linked with SDL: there is nothing to load.
Checked<void> LoadSdl() { return {}; }

}  // namespace fractales
