#pragma once
// What `fractales catalogue --check` finds in a file, for the command line
// to print and the page to show under its canvas: the slip that names its
// own place, else the loader's stop, else the warnings.

#include <string>
#include <vector>

#include "base/checked.h"
#include "lesson/tracing/loaded_catalogue.h"
#include "program/catalogue/catalogue_file.h"
#include "program/language.h"

namespace fractales {

// A file that loads: what may still be wrong with it, in the words of the
// language asked for.
struct CatalogueReport {
  std::vector<std::string> warnings;
  int itemsRead = 0;
  Language language = Language::kEnglish;

  // "mine.txt: warning: figure 6, ...", a warning's line.
  std::string WarningLine(const std::string& name, const std::string& warning) const;
  // "mine.txt: six figures loaded from 154 items, 2 warnings"
  std::string Summary(const std::string& name) const;
};

// Fails with the slip or the loader's stop when the file cannot be used as meant.
Checked<CatalogueReport> CheckCatalogue(const CatalogueFile& file, Language language = Language::kEnglish);

}  // namespace fractales
