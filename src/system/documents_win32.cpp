#include "system/documents.h"

#include "system/paths.h"
#include "system/program_folder_win32.h"

namespace fractales {

// The zip's files, in the folder fractales.exe runs from, wherever it was
// unpacked (cmake/WindowsZip.cmake).
DocumentPlaces Documents() {
  return {TextOfPath(ProgramFolder() / L""), "README.txt", "docs\\catalogue.txt", "examples\\", false};
}

}  // namespace fractales
