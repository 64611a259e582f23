#include "system/documents.h"

namespace fractales {

// FRACTALES_DOC_DIR: where the package installs them (src/CMakeLists.txt).
DocumentPlaces Documents() {
  return {FRACTALES_DOC_DIR "/", "README.md", "docs/catalogue.md", "examples/", true};
}

}  // namespace fractales
