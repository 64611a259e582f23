// Makes the built-in table of the program's words from the language files
// (data/languages/CODE.txt): a C++ table for the program and a script for the
// web page with the page's own words. A file that cannot be read as a
// language file stops the build with its name and line.
//
//   make_language_table languages.inc languages.js es.txt en.txt ...
//
// Spanish comes first (the program's own language, and the default), then
// English, then the others by their codes.

#include <algorithm>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "services/cp437.h"

namespace {

struct Word {
  std::string key;
  std::string text;
};

struct LanguageFile {
  std::string code;
  std::vector<Word> words;
};

struct BadFile {
  std::string message;
};

bool IsKeyCharacter(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-'; }

std::string CodeOfPath(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
  if (name.size() < 5 || !name.ends_with(".txt")) throw BadFile{path + ": a language file is named CODE.txt"};
  name.resize(name.size() - 4);
  if (name.size() > 3 || !std::all_of(name.begin(), name.end(), [](char c) { return c >= 'a' && c <= 'z'; })) {
    throw BadFile{path + ": a language's code is two or three lowercase letters, like en"};
  }
  return name;
}

// Every character valid UTF-8 and none a control; a screen's text also in
// code page 437, the screens' character set.
void CheckText(const std::string& where, const std::string& key, const std::string& text) {
  std::string_view rest = text;
  while (!rest.empty()) {
    const std::optional<char32_t> ch = fractales::TakeUtf8Char(rest);
    if (!ch) throw BadFile{where + ": the text is not valid UTF-8"};
    if (*ch == '\n' && key.starts_with("screen.")) throw BadFile{where + ": a screen's text is one row, with no \\n"};
    if ((*ch < 0x20 && *ch != '\n') || *ch == 0x7F) throw BadFile{where + ": the text has a control character"};
    if (key.starts_with("screen.") && !fractales::UnicodeToCp437(*ch)) {
      throw BadFile{where + ": a screen's text can only have characters of code page 437"};
    }
  }
}

// \n breaks a text in two lines (a heading in a narrow cell); \\ is a
// backslash.
std::string Unescaped(const std::string& where, const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
    } else if (i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == '\\')) {
      out += text[++i] == 'n' ? '\n' : '\\';
    } else {
      throw BadFile{where + ": a backslash is \\n (a line break) or \\\\ (a backslash)"};
    }
  }
  return out;
}

Word ParseLine(const std::string& where, const std::string& line) {
  const std::size_t equals = line.find('=');
  const std::size_t open = line.find('"');
  const std::size_t close = line.rfind('"');
  if (equals == std::string::npos || open == std::string::npos || open < equals || close == open) {
    throw BadFile{where + ": a line is  key = \"text\""};
  }
  std::string key = line.substr(0, equals);
  while (!key.empty() && key.back() == ' ') key.pop_back();
  if (key.empty() || !std::all_of(key.begin(), key.end(), IsKeyCharacter)) {
    throw BadFile{where + ": a key is lowercase letters, digits, '.' and '-'"};
  }
  if (line.find_first_not_of(' ', equals + 1) != open || line.find_first_not_of(' ', close + 1) != std::string::npos) {
    throw BadFile{where + ": only blanks may stand around \"text\""};
  }
  std::string text = Unescaped(where, line.substr(open + 1, close - open - 1));
  CheckText(where, key, text);
  return {std::move(key), std::move(text)};
}

LanguageFile ReadLanguageFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw BadFile{path + ": cannot be read"};
  LanguageFile file{CodeOfPath(path), {}};
  std::map<std::string, int> seen;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t start = line.find_first_not_of(' ');
    if (start == std::string::npos || line[start] == '#') continue;
    const std::string where = path + ":" + std::to_string(number);
    Word word = ParseLine(where, line.substr(start));
    if (const auto [it, added] = seen.emplace(word.key, number); !added) {
      throw BadFile{where + ": " + word.key + " is already on line " + std::to_string(it->second)};
    }
    file.words.push_back(std::move(word));
  }
  return file;
}

// A C++ or JavaScript string literal.
std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

int Rank(const std::string& code) { return code == "es" ? 0 : code == "en" ? 1 : 2; }

std::string CppTable(const std::vector<LanguageFile>& languages) {
  std::ostringstream out;
  out << "// Made by make_language_table from data/languages/; do not edit.\n";
  for (std::size_t i = 0; i < languages.size(); ++i) {
    out << "constexpr LanguageWord kWords" << i << "[] = {\n";
    for (const Word& word : languages[i].words) out << "    {" << Quoted(word.key) << ", " << Quoted(word.text) << "},\n";
    out << "};\n";
  }
  out << "constexpr LanguageTable kLanguageTables[] = {\n";
  for (std::size_t i = 0; i < languages.size(); ++i) out << "    {" << Quoted(languages[i].code) << ", kWords" << i << "},\n";
  out << "};\n";
  return out.str();
}

// The page's own words, the names of the screens, and each language's name
// for the page's switch.
std::string PageScript(const std::vector<LanguageFile>& languages) {
  std::ostringstream out;
  out << "// Made by make_language_table from data/languages/; do not edit.\n"
      << "\"use strict\";\n"
      << "window.fractalesLanguages = {\n";
  for (const LanguageFile& language : languages) {
    out << "  " << Quoted(language.code) << ": {\n";
    for (const Word& word : language.words) {
      if (word.key == "language.name" || word.key.starts_with("page.") || word.key.starts_with("name.")) {
        out << "    " << Quoted(word.key) << ": " << Quoted(word.text) << ",\n";
      }
    }
    out << "  },\n";
  }
  out << "};\n";
  return out.str();
}

void WriteFile(const std::string& path, const std::string& contents) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << contents;
  if (!out.flush()) throw BadFile{path + ": cannot be written"};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: make_language_table languages.inc languages.js CODE.txt...\n";
    return 2;
  }
  try {
    std::vector<LanguageFile> languages;
    for (int i = 3; i < argc; ++i) languages.push_back(ReadLanguageFile(argv[i]));
    std::stable_sort(languages.begin(), languages.end(), [](const LanguageFile& a, const LanguageFile& b) {
      return Rank(a.code) != Rank(b.code) ? Rank(a.code) < Rank(b.code) : a.code < b.code;
    });
    if (languages.front().code != "es") throw BadFile{"es.txt, the program's own words, is missing"};
    if (languages.size() < 2 || languages[1].code != "en") throw BadFile{"en.txt, the worksheet's English, is missing"};
    WriteFile(argv[1], CppTable(languages));
    WriteFile(argv[2], PageScript(languages));
  } catch (const BadFile& bad) {
    std::cerr << "make_language_table: " << bad.message << "\n";
    return 1;
  }
  return 0;
}
