#pragma once
// The page's catalogue file: the one ?catalogue= names, fetched from the
// page's own folder, or the one picked with "Cargar figuras" (page/catalogue.js
// hands its bytes over through the tab's sessionStorage and reloads the page,
// so the program starts again with it).

#include <optional>
#include <string>

#include "base/checked.h"
#include "hosts/web/web_options.h"
#include "program/catalogue/catalogue_file.h"

namespace fractales {

struct PageFile {
  std::string name;
  std::string bytes;  // as much of the file as a catalogue may hold, and one byte more
};

// The picked file, if one was picked in this tab.
std::optional<PageFile> PickedCatalogueFile();

// `name` fetched relative to the page.
Checked<PageFile> FetchCatalogueFile(const std::string& name);

// The catalogue the page runs with: ?catalogue='s file, else the picked one,
// else none (the built-in figures). Fails when the named file cannot be
// fetched.
Checked<std::optional<CatalogueFile>> PageCatalogue(const WebOptions& options);

}  // namespace fractales
