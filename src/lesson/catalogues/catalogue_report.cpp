#include "lesson/catalogues/catalogue_report.h"

#include <optional>
#include <utility>

#include "lesson/catalogues/catalogue_check.h"
#include "lesson/catalogues/catalogue_slips.h"

namespace fractales {

std::string CatalogueReport::Summary(const std::string& name) const {
  return name + ": six figures loaded from " + std::to_string(itemsRead) + " items, " +
         std::to_string(warnings.size()) + (warnings.size() == 1 ? " warning" : " warnings");
}

Checked<CatalogueReport> CheckCatalogue(const CatalogueFile& file) {
  const AttemptedLoad attempt = AttemptLoad(file);
  // A slip names its own place; the loader would meet it elsewhere, or never.
  if (std::optional<std::string> slip = CatalogueSlip(file, attempt)) return Failed(std::move(*slip));
  if (attempt.stop) return Failed(*attempt.stop);
  TRY(CheckDrawingSizes(attempt.loaded.catalogue, file.Name()));
  return CatalogueReport{CatalogueWarnings(attempt.loaded), attempt.loaded.itemsRead};
}

}  // namespace fractales
