// Reading the file of --catalogue and --check.
#include <filesystem>
#include <iostream>
#include <system_error>

#include "cli/commands.h"
#include "cli/file_reading.h"

namespace fractales {

std::optional<CatalogueFile> ReadCatalogueFile(const std::string& path) {
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) {
    std::cerr << "fractales: cannot read the catalogue '" << path << "': it is a folder\n";
    return std::nullopt;
  }
  // One byte past the largest is enough to know the file is too large.
  const BoundedRead read = ReadAtMostOnePast(path, kLargestCatalogueFile, Dash::kFileName);
  if (!read.contents) {
    std::cerr << "fractales: cannot read the catalogue '" << path << "'";
    if (read.failure == ReadFailure::kOpen) std::cerr << ": " << std::generic_category().message(read.error);
    std::cerr << "\n";
    return std::nullopt;
  }
  return CatalogueFile(path, *read.contents);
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
