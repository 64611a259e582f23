// The languages of the program's words: every language file complete, the
// screens' texts in code page 437 and within their rows, the codes that name
// the languages.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "lesson/numbers/lesson_document.h"
#include "lesson/tracing/loaded_catalogue.h"
#include "program/language.h"
#include "program/screens/screen_text.h"
#include "scripts/headless_session.h"
#include "services/cp437.h"
#include "services/readable_text.h"
#include "run_command.h"
#include "language_files.h"

namespace fractales {
namespace {

std::set<std::string> KeysOf(Language language) {
  std::set<std::string> keys;
  for (const LanguageWord& word : TextsOf(language)) keys.emplace(word.key);
  return keys;
}

// Characters, not bytes: a row holds one code page 437 character a cell.
std::size_t Cells(std::string_view utf8) { return Cp437FromUtf8(utf8).value().size(); }


TEST(Languages, EveryLanguageHasEveryKeyOfTheProgramsOwnAndNoOther) {
  const std::set<std::string> spanish = KeysOf(Language::kSpanish);
  for (std::size_t i = 0; i < kScreenTextCount; ++i) {
    EXPECT_TRUE(spanish.contains(std::string(KeyOf(static_cast<ScreenText>(i))))) << KeyOf(static_cast<ScreenText>(i));
  }
  ASSERT_GE(Languages().size(), 2u);
  for (const Language language : Languages()) {
    EXPECT_EQ(KeysOf(language), spanish) << CodeOf(language);
    for (const LanguageWord& word : TextsOf(language)) {
      if (word.key != "screen.browser.request-end") {
        EXPECT_FALSE(word.text.empty()) << CodeOf(language) << " " << word.key;
      }
    }
  }
}

TEST(Languages, EveryScreenTextIsInCodePage437) {
  for (const Language language : Languages()) {
    for (std::size_t i = 0; i < kScreenTextCount; ++i) {
      const ScreenText text = static_cast<ScreenText>(i);
      if (!KeyOf(text).starts_with("screen.")) continue;
      std::string_view rest = ScreenTextIn(language, text);
      while (!rest.empty()) {
        const std::optional<char32_t> ch = TakeUtf8Char(rest);
        ASSERT_TRUE(ch) << CodeOf(language) << " " << KeyOf(text);
        EXPECT_TRUE(UnicodeToCp437(*ch)) << CodeOf(language) << " " << KeyOf(text) << " U+" << std::hex << static_cast<std::uint32_t>(*ch);
        EXPECT_GE(static_cast<std::uint32_t>(*ch), 0x20u) << CodeOf(language) << " " << KeyOf(text);
      }
    }
  }
}

// Where each screen puts its texts: the column a text starts in and the
// characters the same row may still hold after it. The highest order a
// catalogue may give is 10, printed " 10 "; an order asked for is one digit,
// printed " 9 ".
TEST(Languages, EveryScreenTextFitsItsRow) {
  struct Room {
    ScreenText text;
    int column;
    std::size_t after;
  };
  for (const Language language : Languages()) {
    const std::size_t requestEnd = Cells(ScreenTextIn(language, ScreenText::kBrowserRequestEnd));
    const Room rooms[] = {
        {ScreenText::kGalleryQuestion, 1, 0},
        {ScreenText::kGalleryInvitation, 1, 0},
        {ScreenText::kGalleryEnd, 56, 0},
        {ScreenText::kShowTitle, 1, 0},
        {ScreenText::kPressAnyKey, 1, 0},
        {ScreenText::kBrowserQuestion, 1, 0},
        {ScreenText::kBrowserRequest, 1, 4 + requestEnd},
        {ScreenText::kOrderDrawn, 1, 3},
    };
    for (const Room& room : rooms) {
      EXPECT_LE(Cells(ScreenTextIn(language, room.text)) + room.after, static_cast<std::size_t>(81 - room.column))
          << CodeOf(language) << " " << KeyOf(room.text);
    }
  }
}

TEST(Languages, CodesAreTheFileNamesInAnyCase) {
  EXPECT_EQ(CodeOf(Language::kSpanish), "es");
  EXPECT_EQ(CodeOf(Language::kEnglish), "en");
  EXPECT_EQ(LanguageOfCode("es"), Language::kSpanish);
  EXPECT_EQ(LanguageOfCode("EN"), Language::kEnglish);
  for (const char* unknown : {"", test_support::kNoLanguage, "e", "eng", "es ", "english"}) {
    EXPECT_FALSE(LanguageOfCode(unknown)) << unknown;
  }
  // Every file of the folder is a language, in the table's order.
  const std::vector<std::string> files = test_support::LanguageFileCodes();
  ASSERT_EQ(Languages().size(), files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    EXPECT_EQ(CodeOf(Languages()[i]), files[i]);
    EXPECT_EQ(LanguageOfCode(files[i]), Languages()[i]);
  }
  EXPECT_EQ(LanguageChoices(), test_support::LanguageFileChoices());
}

}  // namespace
}  // namespace fractales
