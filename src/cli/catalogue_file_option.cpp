// Reading the file of --catalogue and --check.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <system_error>

#include "cli/commands.h"

namespace fractales {

std::optional<CatalogueFile> ReadCatalogueFile(const std::string& path) {
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) {
    std::cerr << "fractales: cannot read the catalogue '" << path << "': it is a folder\n";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cerr << "fractales: cannot read the catalogue '" << path << "': " << std::generic_category().message(errno)
              << "\n";
    return std::nullopt;
  }
  // One byte past the largest is enough to know the file is too large, and
  // keeps a huge file (or an endless one) out of memory.
  std::string contents(kLargestCatalogueFile + 1, '\0');
  in.read(contents.data(), static_cast<std::streamsize>(contents.size()));
  if (in.bad()) {
    std::cerr << "fractales: cannot read the catalogue '" << path << "'\n";
    return std::nullopt;
  }
  contents.resize(static_cast<std::size_t>(in.gcount()));
  return CatalogueFile(path, contents);
}

std::optional<QuietLoad> LoadOrReport(const CatalogueFile& file) {
  QuietLoad load = LoadCatalogueQuietly(file);
  if (load.stop) {
    std::cerr << "fractales: " << load.stop->Line() << "\n";
    return std::nullopt;
  }
  return load;
}

}  // namespace fractales
