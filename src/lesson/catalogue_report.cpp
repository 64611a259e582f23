#include "lesson/catalogue_report.h"

#include "lesson/catalogue_check.h"
#include "lesson/catalogue_slips.h"

namespace fractales {

std::string CatalogueReport::Summary(const std::string& name) const {
  return name + ": six figures loaded from " + std::to_string(itemsRead) + " items, " +
         std::to_string(warnings.size()) + (warnings.size() == 1 ? " warning" : " warnings");
}

CatalogueReport CheckCatalogue(const CatalogueFile& file) {
  const AttemptedLoad attempt = AttemptLoad(file);
  CatalogueReport report;
  // A slip names its own place; the loader would meet it elsewhere, or never.
  report.fault = CatalogueSlip(file, attempt);
  if (!report.fault) report.fault = attempt.stop;
  if (report.fault) return report;
  report.warnings = CatalogueWarnings(attempt.loaded);
  report.itemsRead = attempt.loaded.itemsRead;
  return report;
}

}  // namespace fractales
