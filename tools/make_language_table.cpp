// Makes the built-in table of the program's words from the language files
// (data/languages/CODE.txt): a C++ table for the program and a script for the
// web page with the page's own words. Every file is checked against the
// Spanish one, the program's own words: the same keys, the same {name}s in
// each text, no empty text, the screens' texts in code page 437 and within
// their rows, and the lesson's questions listed by the same ids in the same
// order. Each fault stops the build with its file and line; all
// of them are listed at once.
//
//   make_language_table languages.inc languages.js es.txt en.txt ...
//
// Spanish comes first (the program's own language, and the default), then
// English, then the others by their codes.

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "services/cp437.h"

namespace {

struct Word {
  std::string key;
  std::string text;
  int line = 0;
};

struct LanguageFile {
  std::string code;
  std::string path;
  std::vector<Word> words;
  std::set<std::string> faulty;  // the keys of lines with a fault, which are not missing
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
  // A language, and where one country writes it otherwise, its region: en,
  // pt-BR.
  const std::size_t dash = name.find('-');
  const std::string language = name.substr(0, dash);
  const std::string region = dash == std::string::npos ? "" : name.substr(dash + 1);
  const bool lower = std::all_of(language.begin(), language.end(), [](char c) { return c >= 'a' && c <= 'z'; });
  const bool upper = std::all_of(region.begin(), region.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
  if (language.size() < 2 || language.size() > 3 || !lower || !upper ||
      (dash != std::string::npos && region.size() != 2)) {
    throw BadFile{path + ": a language's code is two or three lowercase letters, like en, and for a country's own "
                         "way two capitals after a dash, like pt-BR"};
  }
  return name;
}

std::string Hex(char32_t ch) {
  std::ostringstream out;
  out << "U+" << std::uppercase << std::hex << std::setw(4) << std::setfill('0') << static_cast<std::uint32_t>(ch);
  return out.str();
}

// Texts drawn with the screens' own font: the screens', the window's keys
// overlay and the animation's captions.
bool InScreensFont(const std::string& key) {
  return key.starts_with("screen.") || key.starts_with("window.help.") || key == "lesson.order-title";
}

// Every character valid UTF-8 and none a control; a text in the screens' font
// also in code page 437, their character set, and one row.
void CheckText(const std::string& where, const std::string& key, const std::string& text) {
  std::string_view rest = text;
  while (!rest.empty()) {
    const std::string_view before = rest;
    const std::optional<char32_t> ch = fractales::TakeUtf8Char(rest);
    if (!ch) throw BadFile{where + ": the text is not valid UTF-8"};
    if (*ch == '\n' && InScreensFont(key)) throw BadFile{where + ": a screen's text is one row, with no \\n"};
    if ((*ch < 0x20 && *ch != '\n') || *ch == 0x7F) throw BadFile{where + ": the text has a control character"};
    if (InScreensFont(key) && !fractales::UnicodeToCp437(*ch)) {
      const std::string character(before.substr(0, before.size() - rest.size()));
      throw BadFile{where + ": a screen's text can only have characters of code page 437, not '" + character + "' (" +
                    Hex(*ch) + ")"};
    }
  }
  // What follows the highest order on the browser's row may be nothing.
  if (text.empty() && key != "screen.browser.request-end") throw BadFile{where + ": " + key + " is empty"};
}

// The {name}s of a text, the blanks the program fills in. A name is a
// lowercase letter, then lowercase letters, digits and '-'; anything else
// between braces is refused, so that a blank the program would not fill
// cannot slip in.
std::set<std::string> Placeholders(const std::string& where, const std::string& text) {
  std::set<std::string> names;
  for (std::size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
    const std::size_t close = text.find('}', open);
    const std::string name = close == std::string::npos ? "" : text.substr(open + 1, close - open - 1);
    const auto nameCharacter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; };
    if (name.empty() || name[0] < 'a' || name[0] > 'z' || !std::all_of(name.begin(), name.end(), nameCharacter)) {
      throw BadFile{where + ": a blank is a name in braces, like {order}, not " +
                    text.substr(open, close == std::string::npos ? 1 : close - open + 1)};
    }
    names.insert(name);
  }
  return names;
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
  Placeholders(where, text);
  if (key == "language.direction" && text != "ltr" && text != "rtl") {
    throw BadFile{where + ": language.direction is ltr (left to right) or rtl (right to left), not '" + text + "'"};
  }
  return {std::move(key), std::move(text)};
}

// Reads a file, adding each line's fault to `faults` and leaving that line
// out.
LanguageFile ReadLanguageFile(const std::string& path, std::vector<std::string>& faults) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw BadFile{path + ": cannot be read"};
  LanguageFile file{CodeOfPath(path), path, {}, {}};
  std::map<std::string, int> seen;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t start = line.find_first_not_of(' ');
    if (start == std::string::npos || line[start] == '#') continue;
    const std::string where = path + ":" + std::to_string(number);
    try {
      Word word = ParseLine(where, line.substr(start));
      word.line = number;
      if (const auto [it, added] = seen.emplace(word.key, number); !added) {
        throw BadFile{where + ": " + word.key + " is already on line " + std::to_string(it->second)};
      }
      file.words.push_back(std::move(word));
    } catch (const BadFile& bad) {
      faults.push_back(bad.message);
      std::string key = line.substr(start, line.find('=', start) - start);
      while (!key.empty() && key.back() == ' ') key.pop_back();
      file.faulty.insert(key);
    }
  }
  if (file.words.empty() && faults.empty()) throw BadFile{path + ": the file has no texts"};
  return file;
}

const Word* Find(const LanguageFile& file, const std::string& key) {
  for (const Word& word : file.words) {
    if (word.key == key) return &word;
  }
  return nullptr;
}

// Characters, not bytes: a row holds one code page 437 character a cell.
std::size_t Cells(const std::string& text) {
  std::size_t cells = 0;
  for (std::string_view rest = text; fractales::TakeUtf8Char(rest);) ++cells;
  return cells;
}

// The room of each screen text on its row of 80 columns: where it starts,
// and what the program prints after it on the same row. The highest order a
// catalogue may give is 10, printed " 10 "; an order drawn is printed " 4 "
// (one digit).
void CheckRows(const LanguageFile& file, std::vector<std::string>& faults) {
  struct Room {
    const char* key;
    int column;
    std::size_t after;
    const char* afterWhat;
  };
  const Word* requestEnd = Find(file, "screen.browser.request-end");
  const std::size_t endCells = requestEnd ? Cells(requestEnd->text) : 0;
  const Room rooms[] = {
      {"screen.gallery.question", 1, 0, ""},
      {"screen.gallery.invitation", 1, 0, ""},
      {"screen.gallery.end", 56, 0, ""},
      {"screen.show.title", 1, 0, ""},
      {"screen.press-any-key", 1, 0, ""},
      {"screen.browser.question", 1, 0, ""},
      {"screen.browser.request", 1, 4 + endCells, " with the highest order (\" 10 \") and screen.browser.request-end"},
      {"screen.browser.request-end", 1, 0, ""},
      {"screen.order.drawn", 1, 3, " with the order drawn (\" 4 \")"},
  };
  for (const Room& room : rooms) {
    const Word* word = Find(file, room.key);
    if (!word) continue;
    const std::size_t room80 = static_cast<std::size_t>(81 - room.column);
    if (Cells(word->text) + room.after > room80) {
      faults.push_back(file.path + ":" + std::to_string(word->line) + ": " + room.key + " is " +
                       std::to_string(Cells(word->text)) + " characters" + room.afterWhat + "; its row, from column " +
                       std::to_string(room.column) + ", has room for " + std::to_string(room80 - room.after));
    }
  }
}

// The same keys as Spanish's, and in each text the same blanks.
void CheckAgainstSpanish(const LanguageFile& spanish, const LanguageFile& file, std::vector<std::string>& faults) {
  const std::string spanishName = spanish.path.substr(spanish.path.find_last_of('/') + 1);
  for (const Word& word : file.words) {
    const std::string where = file.path + ":" + std::to_string(word.line);
    const Word* original = Find(spanish, word.key);
    if (!original) {
      faults.push_back(where + ": " + word.key + " is not a key of " + spanishName);
      continue;
    }
    const std::set<std::string> wanted = Placeholders(where, original->text);
    const std::set<std::string> given = Placeholders(where, word.text);
    for (const std::string& name : wanted) {
      if (!given.contains(name)) faults.push_back(where + ": " + word.key + " lacks {" + name + "}, which " + spanishName + " has");
    }
    for (const std::string& name : given) {
      if (!wanted.contains(name)) {
        faults.push_back(where + ": " + word.key + " has {" + name + "}, which " + spanishName +
                         " lacks: the program has nothing to put there");
      }
    }
  }
  for (const Word& word : spanish.words) {
    if (!Find(file, word.key) && !file.faulty.contains(word.key)) {
      faults.push_back(file.path + ": " + word.key + " is missing (" + spanishName + ":" + std::to_string(word.line) + ")");
    }
  }
}

// The lesson's questions, by the ids lesson.questions lists in the order they
// are asked, each the text lesson.question.ID. Spanish's list is the one:
// every id a name, none twice, each with its text, and no question left
// off the list; every other file lists the same ids in the same order.
std::vector<std::string> QuestionIds(const std::string& list) {
  std::vector<std::string> ids;
  std::istringstream words(list);
  for (std::string id; words >> id;) ids.push_back(id);
  return ids;
}

std::string Joined(const std::vector<std::string>& ids) {
  std::string joined;
  for (const std::string& id : ids) joined += (joined.empty() ? "" : " ") + id;
  return joined;
}

constexpr const char* kQuestionList = "lesson.questions";
constexpr const char* kQuestionPrefix = "lesson.question.";

void CheckSpanishQuestions(const LanguageFile& spanish, std::vector<std::string>& faults) {
  const Word* list = Find(spanish, kQuestionList);
  if (!list) return;
  const std::string where = spanish.path + ":" + std::to_string(list->line) + ": " + kQuestionList;
  const std::vector<std::string> ids = QuestionIds(list->text);
  if (ids.empty()) faults.push_back(where + " lists no question");
  std::set<std::string> listed;
  for (const std::string& id : ids) {
    const bool name = id[0] >= 'a' && id[0] <= 'z' &&
                      std::all_of(id.begin(), id.end(), [](char c) { return IsKeyCharacter(c) && c != '.'; });
    if (!name) {
      faults.push_back(where + " has '" + id + "': a question's id is lowercase letters, digits and '-'");
    } else if (!listed.insert(id).second) {
      faults.push_back(where + " lists " + id + " twice");
    } else if (!Find(spanish, kQuestionPrefix + id)) {
      faults.push_back(where + " lists " + id + ", but there is no " + kQuestionPrefix + id);
    }
  }
  for (const Word& word : spanish.words) {
    if (word.key.starts_with(kQuestionPrefix) && !listed.contains(word.key.substr(std::string(kQuestionPrefix).size()))) {
      faults.push_back(spanish.path + ":" + std::to_string(word.line) + ": " + word.key + " is not asked: " +
                       kQuestionList + " does not list it");
    }
  }
}

void CheckQuestionsAgainstSpanish(const LanguageFile& spanish, const LanguageFile& file, std::vector<std::string>& faults) {
  const Word* wanted = Find(spanish, kQuestionList);
  const Word* given = Find(file, kQuestionList);
  if (!wanted || !given) return;  // a missing key is told as such
  const std::vector<std::string> ids = QuestionIds(wanted->text);
  if (QuestionIds(given->text) == ids) return;
  const std::string spanishName = spanish.path.substr(spanish.path.find_last_of('/') + 1);
  faults.push_back(file.path + ":" + std::to_string(given->line) + ": " + kQuestionList + " is \"" + given->text +
                   "\", not \"" + Joined(ids) + "\" as in " + spanishName +
                   ": the ids are not translated, and the questions come in the same order");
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
// for the page's switch and the way it is written.
std::string PageScript(const std::vector<LanguageFile>& languages) {
  std::ostringstream out;
  out << "// Made by make_language_table from data/languages/; do not edit.\n"
      << "export const languages = {\n";
  for (const LanguageFile& language : languages) {
    out << "  " << Quoted(language.code) << ": {\n";
    for (const Word& word : language.words) {
      if (word.key.starts_with("language.") || word.key.starts_with("page.") || word.key.starts_with("name.")) {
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
    std::vector<std::string> faults;
    std::vector<LanguageFile> languages;
    for (int i = 3; i < argc; ++i) languages.push_back(ReadLanguageFile(argv[i], faults));
    std::stable_sort(languages.begin(), languages.end(), [](const LanguageFile& a, const LanguageFile& b) {
      return Rank(a.code) != Rank(b.code) ? Rank(a.code) < Rank(b.code) : a.code < b.code;
    });
    if (languages.front().code != "es") throw BadFile{"es.txt, the program's own words, is missing"};
    if (languages.size() < 2 || languages[1].code != "en") throw BadFile{"en.txt, the worksheet's English, is missing"};
    for (const LanguageFile& language : languages) {
      CheckRows(language, faults);
      if (&language == &languages.front()) {
        CheckSpanishQuestions(language, faults);
      } else {
        CheckAgainstSpanish(languages.front(), language, faults);
        CheckQuestionsAgainstSpanish(languages.front(), language, faults);
      }
    }
    if (!faults.empty()) {
      for (const std::string& fault : faults) std::cerr << "make_language_table: " << fault << "\n";
      return 1;
    }
    WriteFile(argv[1], CppTable(languages));
    WriteFile(argv[2], PageScript(languages));
  } catch (const BadFile& bad) {
    std::cerr << "make_language_table: " << bad.message << "\n";
    return 1;
  }
  return 0;
}
