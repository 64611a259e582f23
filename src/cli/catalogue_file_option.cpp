// Reading the file of --catalogue and --check.
#include <filesystem>
#include <system_error>

#include "base/text.h"
#include "cli/commands.h"
#include "system/bounded_read.h"
#include "system/paths.h"

namespace fractales {

Checked<CatalogueFile> ReadCatalogueFile(const std::string& path) {
  std::error_code error;
  if (std::filesystem::is_directory(PathOfText(path), error)) {
    return Failed("cannot read the catalogue " + QuotedPath(path) + ": it is a folder");
  }
  // One byte past the largest is enough to know the file is too large.
  const std::string contents =
      TRY(ReadAtMostOnePast(path, kLargestCatalogueFile, Dash::kFileName, [&](ReadStep step, const std::string& reason) {
        return Failed("cannot read the catalogue " + QuotedPath(path) + (step == ReadStep::kOpen ? ": " + reason : ""));
      }));
  return CatalogueFile(path, contents);
}

}  // namespace fractales
