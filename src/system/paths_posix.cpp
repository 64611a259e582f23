#include "system/paths.h"

namespace fractales {

std::FILE* OpenFile(const std::string& path, const char* mode) { return std::fopen(path.c_str(), mode); }

// A desktop that cannot write to its working folder has no one agreed place
// for pictures: the message says so, and the user chooses.
std::optional<std::filesystem::path> PicturesFolder() { return std::nullopt; }

}  // namespace fractales
