#pragma once
// The languages the program's words come in: its screens, the names the page
// gives them, the worksheet's and the page's own words. Each is a file of
// data/languages/, built in; Spanish, the program's own, is the default.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace fractales {

// One of the built-in languages, by its place in the table: Spanish first,
// English second, then the others by their codes.
struct Language {
  std::uint8_t index = 0;

  static const Language kSpanish;
  static const Language kEnglish;
  bool operator==(const Language&) const = default;
};
inline constexpr Language Language::kSpanish{0};
inline constexpr Language Language::kEnglish{1};

struct LanguageWord {
  std::string_view key;
  std::string_view text;  // UTF-8
};

// Every built-in language, in the table's order.
std::span<const Language> Languages();

// "es", "en", ..., "pt-BR": a language, and a country's own way of it.
std::string_view CodeOf(Language language);

// The language of a code as the user gives it (any case), if there is one.
std::optional<Language> LanguageOfCode(std::string_view code);

// The codes of every language, for a message: "es or en", "es, en or fr".
std::string LanguageChoices();

// Every word of the language's file, in the file's order.
std::span<const LanguageWord> TextsOf(Language language);

// The language's text for `key`; Spanish's where the language lacks it, and
// "" for a key no language has. Every text ends in a NUL, for C's functions.
std::string_view TextOf(Language language, std::string_view key);

// `pattern` with each {name} replaced by its value ("Figura {figure}").
struct Blank {
  std::string_view name;
  std::string value;
};
std::string FilledIn(std::string_view pattern, std::initializer_list<Blank> blanks);

}  // namespace fractales
