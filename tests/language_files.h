#pragma once
// The languages as the folder data/languages/ holds them, read from the
// folder itself rather than from the program's table: a file CODE.txt each,
// Spanish first, English second, then the others by their codes.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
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

// The texts of data/languages/CODE.txt by key, read here as the format
// says: key = "text", the text between the first and the last quote, \n a
// line break and \\ a backslash; comments and blank lines skipped.
inline std::map<std::string, std::string> LanguageFileTexts(const std::string& code) {
  std::map<std::string, std::string> texts;
  std::ifstream in(std::filesystem::path(FRACTALES_SOURCE_DIR) / "data/languages" / (code + ".txt"), std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t start = line.find_first_not_of(' ');
    const std::size_t open = line.find('"');
    const std::size_t equals = line.find('=');
    if (start == std::string::npos || line[start] == '#' || open == std::string::npos || equals > open) continue;
    std::string key = line.substr(start, equals - start);
    key.erase(key.find_last_not_of(' ') + 1);
    const std::string raw = line.substr(open + 1, line.rfind('"') - open - 1);
    std::string text;
    for (std::size_t i = 0; i < raw.size(); ++i) {
      if (raw[i] == '\\' && i + 1 < raw.size()) {
        text += raw[++i] == 'n' ? '\n' : raw[i];
      } else {
        text += raw[i];
      }
    }
    texts[key] = text;
  }
  return texts;
}

// A code no language file will have: ISO 639's own for "no linguistic
// content".
inline constexpr const char* kNoLanguage = "zxx";

}  // namespace fractales::test_support
