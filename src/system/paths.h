#pragma once
// File names as the program holds them (UTF-8 text) and as the system takes
// them. std::filesystem::path reads a plain string in the system's own code
// page, which on Windows is not UTF-8: every path made from the program's
// text, or shown in it, goes through these.

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

namespace fractales {

inline std::filesystem::path PathOfText(const std::string& text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

inline std::string TextOfPath(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

// std::fopen for a file named in UTF-8 (errno set on failure).
std::FILE* OpenFile(const std::string& path, const char* mode);

// Where a screenshot goes when the folder the program was started in cannot
// be written, if the system has such a place (the user's Pictures folder on
// Windows).
std::optional<std::filesystem::path> PicturesFolder();

}  // namespace fractales
