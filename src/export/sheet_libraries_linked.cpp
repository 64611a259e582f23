#include "export/sheet_libraries.h"

namespace fractales {

// The Windows program is linked with cairo: there is nothing to load.
Checked<void> LoadSheetLibraries() { return {}; }

}  // namespace fractales
