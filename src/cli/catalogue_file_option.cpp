// Reading the file of --catalogue and --check.
#include <filesystem>
#include <iostream>
#include <system_error>

#include "cli/commands.h"
#include "system/bounded_read.h"
#include "system/paths.h"

namespace fractales {

std::optional<CatalogueFile> ReadCatalogueFile(const std::string& path) {
  std::error_code error;
  if (std::filesystem::is_directory(PathOfText(path), error)) {
    std::cerr << "fractales: cannot read the catalogue '" << path << "': it is a folder\n";
    return std::nullopt;
  }
  // One byte past the largest is enough to know the file is too large.
  const Checked<std::string> read =
      ReadAtMostOnePast(path, kLargestCatalogueFile, Dash::kFileName, [&](ReadStep step, const std::string& reason) {
        return Failed("cannot read the catalogue '" + path + "'" + (step == ReadStep::kOpen ? ": " + reason : ""));
      });
  if (!read) {
    std::cerr << "fractales: " << read.message() << "\n";
    return std::nullopt;
  }
  return CatalogueFile(path, *read);
}

std::optional<LoadedCatalogue> LoadOrReport(const CatalogueFile* file) {
  Checked<LoadedCatalogue> loaded = LoadCatalogueOf(file);
  if (!loaded) {
    std::cerr << "fractales: " << loaded.message() << "\n";
    return std::nullopt;
  }
  return std::move(loaded).value();
}

}  // namespace fractales
