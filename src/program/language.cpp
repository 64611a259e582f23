/*
 * Finds the program's words in the built-in tables by a language's index and a word's key. Table 0
 * is the fallback twice over: TableOf takes it for an index out of range, TextOf for a key the
 * chosen language lacks. FilledIn then puts values into the blanks of such a text.
 */
#include "program/language.h"

#include <array>
#include <vector>

#include "base/text.h"

namespace fractales {
namespace {

struct LanguageTable {
  std::string_view code;
  std::span<const LanguageWord> words;
};

#include "languages.inc"

static_assert(std::size(kLanguageTables) >= 2, "Spanish and English are built in");

const LanguageTable& TableOf(Language language) {
  return kLanguageTables[language.index < std::size(kLanguageTables) ? language.index : 0];
}

std::optional<std::string_view> Lookup(const LanguageTable& table, std::string_view key) {
  for (const LanguageWord& word : table.words) {
    if (word.key == key) return word.text;
  }
  return std::nullopt;
}

}  // namespace

std::span<const Language> Languages() {
  // Built on the first call and kept, so the spans handed out stay valid.
  static const std::vector<Language> languages = [] {
    std::vector<Language> all;
    for (std::size_t i = 0; i < std::size(kLanguageTables); ++i) all.push_back(Language{static_cast<std::uint8_t>(i)});
    return all;
  }();
  return languages;
}

std::string_view CodeOf(Language language) { return TableOf(language).code; }

std::optional<Language> LanguageOfCode(std::string_view code) {
  for (const Language language : Languages()) {
    if (AsciiLower(code) == AsciiLower(CodeOf(language))) return language;
  }
  return std::nullopt;
}

std::string LanguageChoices() {
  std::string choices;
  const std::span<const Language> all = Languages();
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (i > 0) choices += i + 1 == all.size() ? " or " : ", ";
    choices += CodeOf(all[i]);
  }
  return choices;
}

std::span<const LanguageWord> TextsOf(Language language) { return TableOf(language).words; }

std::string FilledIn(std::string_view pattern, std::initializer_list<Blank> blanks) {
  std::string filled;
  while (!pattern.empty()) {
    const Blank* blank = nullptr;
    for (const Blank& candidate : blanks) {
      // The search goes on after a match, so of two blanks with the same name the last wins.
      if (pattern.starts_with("{" + std::string(candidate.name) + "}")) blank = &candidate;
    }
    if (blank == nullptr) {
      // A {name} without a blank is copied out character by character and stays as it is.
      filled += pattern.front();
      pattern.remove_prefix(1);
      continue;
    }
    // The value goes to the output, not back into the pattern, so braces inside it are not filled
    // in again.
    filled += blank->value;
    // The 2 counts the braces: {figure} takes 6 + 2 = 8 characters off the pattern.
    pattern.remove_prefix(blank->name.size() + 2);
  }
  return filled;
}

std::string_view TextOf(Language language, std::string_view key) {
  if (const auto text = Lookup(TableOf(language), key)) return *text;
  return Lookup(kLanguageTables[0], key).value_or("");
}

}  // namespace fractales
