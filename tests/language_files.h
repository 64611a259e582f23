#pragma once
// The languages as the folder data/languages/ holds them, read from the
// folder itself rather than from the program's table: a file CODE.txt each,
// Spanish first, English second, then the others by their codes.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace fractales::test_support {

inline std::vector<std::string> LanguageFileCodes() {
  std::vector<std::string> others;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(FRACTALES_SOURCE_DIR) / "data/languages")) {
    if (entry.path().extension() != ".txt") continue;
    const std::string code = entry.path().stem().string();
    if (code != "es" && code != "en") others.push_back(code);
  }
  std::sort(others.begin(), others.end());
  others.insert(others.begin(), {"es", "en"});
  return others;
}

// The codes as a message lists them: "es, en or fr".
inline std::string LanguageFileChoices() {
  const std::vector<std::string> codes = LanguageFileCodes();
  std::string choices;
  for (std::size_t i = 0; i < codes.size(); ++i) {
    if (i > 0) choices += i + 1 == codes.size() ? " or " : ", ";
    choices += codes[i];
  }
  return choices;
}

// A code no language file will have: ISO 639's own for "no linguistic
// content".
inline constexpr const char* kNoLanguage = "zxx";

}  // namespace fractales::test_support
