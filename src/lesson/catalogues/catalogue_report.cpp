/*
 * Turns one attempt at loading a file into either a single failure or a report with its warnings.
 * The stages run in a fixed order, and warnings are gathered only for a file that passes the
 * earlier ones. The report keeps its language, so the lines built from it later match its
 * warnings.
 */
#include "lesson/catalogues/catalogue_report.h"

#include <optional>
#include <utility>

#include "lesson/catalogues/catalogue_check.h"
#include "lesson/catalogues/catalogue_slips.h"

namespace fractales {

std::string CatalogueReport::WarningLine(const std::string& name, const std::string& warning) const {
  return FilledIn(TextOf(language, "check.warning"), {{"file", name}, {"text", warning}});
}

std::string CatalogueReport::Summary(const std::string& name) const {
  // Only exactly one warning takes the singular text; none and several share the other.
  return FilledIn(TextOf(language, warnings.size() == 1 ? "check.summary-one" : "check.summary"),
                  {{"file", name}, {"items", std::to_string(itemsRead)}, {"count", std::to_string(warnings.size())}});
}

Checked<CatalogueReport> CheckCatalogue(const CatalogueFile& file, Language language) {
  const AttemptedLoad attempt = AttemptLoad(file);
  // A slip names its own place; the loader would meet it elsewhere, or never.
  if (std::optional<std::string> slip = CatalogueSlip(file, attempt)) return Failed(std::move(*slip));
  if (attempt.stop) return Failed(*attempt.stop);
  TRY(CheckDrawingSizes(attempt.loaded.catalogue, file.Name()));
  return CatalogueReport{CatalogueWarnings(attempt.loaded, language), attempt.loaded.itemsRead, language};
}

}  // namespace fractales
