// The languages of the program's words: every language file complete, the
// screens' texts in code page 437 and within their rows, the screens the same
// in every language but for their texts.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "program/language.h"
#include "program/screens/screen_text.h"
#include "scripts/headless_session.h"
#include "services/cp437.h"
#include "services/readable_text.h"
#include "run_command.h"

namespace fractales {
namespace {

using ::testing::HasSubstr;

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
  for (const char* unknown : {"", "xx", "e", "eng", "es ", "english"}) EXPECT_FALSE(LanguageOfCode(unknown)) << unknown;
  EXPECT_TRUE(LanguageChoices().starts_with("es, en") || LanguageChoices() == "es or en") << LanguageChoices();
}

struct LanguageRun {
  LanguageRun(const std::string& keys, Language language) {
    session = std::make_unique<HeadlessSession>(ParseKeyScript(keys).value());
    session->State().language = language;
    session->Run();
  }
  std::string Text() const { return ReadableText(session->Screen()); }
  std::unique_ptr<HeadlessSession> session;
};

std::string In(Language language, ScreenText text) { return std::string(ScreenTextIn(language, text)); }

// Each screen's rows are its texts whole, where the screen puts them, in
// every language.
TEST(Languages, EachScreenShowsItsTextsWholeInEveryLanguage) {
  for (const Language language : Languages()) {
    const auto in = [language](ScreenText text) { return In(language, text); };
    const std::string press = in(ScreenText::kPressAnyKey) + "\n";
    const struct {
      const char* keys;
      std::string text;
    } cases[] = {
        {"", in(ScreenText::kGalleryQuestion) + "\n" + in(ScreenText::kGalleryInvitation) + "\n" +
                 "  1                          2                          3\n"
                 "  4                          5                          6\n" +
                 std::string(55, ' ') + in(ScreenText::kGalleryEnd) + "\n"},
        {"2x", in(ScreenText::kShowTitle) + "\n" + press},
        {"3xxxxx", in(ScreenText::kBrowserQuestion) + "\n" + in(ScreenText::kBrowserRequest) + " 6 " +
                       in(ScreenText::kBrowserRequestEnd) + "\n"},
        {"6xxxxxx7", in(ScreenText::kOrderDrawn) + " 7\n" + press},
    };
    for (const auto& c : cases) {
      std::string expected = c.text;
      // ReadableText drops the blanks that end a row.
      for (std::size_t at; (at = expected.find(" \n")) != std::string::npos;) expected.erase(at, 1);
      EXPECT_EQ(LanguageRun(c.keys, language).Text(), expected) << CodeOf(language) << " " << c.keys;
    }
  }
}

// The language changes the texts and nothing else: every pixel outside the
// text cells that either language writes is the same, and so are the keys'
// effects (the same script reaches the same screen).
TEST(Languages, OnlyTheTextsDiffer) {
  for (const char* keys : {"", "{after:300}5", "2", "2xxx", "4xxxxx", "4xxxxx6", "2xxxxxx4x", "1xxxx5{after:9}x"}) {
    const LanguageRun spanish(keys, Language::kSpanish);
    for (const Language language : Languages()) {
      const LanguageRun other(keys, language);
      const ScreenModel& a = spanish.session->Screen();
      const ScreenModel& b = other.session->Screen();
      EXPECT_EQ(a.DrawLineCount(), b.DrawLineCount()) << CodeOf(language) << " " << keys;
      int differing = 0;
      for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
          const int row = y / 16 + 1;
          const int column = x / 8 + 1;
          const bool text = a.CharAt(row, column) != ' ' || b.CharAt(row, column) != ' ';
          if (!text && a.PixelAt(x, y) != b.PixelAt(x, y)) ++differing;
        }
      }
      EXPECT_EQ(differing, 0) << CodeOf(language) << " " << keys;
    }
  }
}

// No Spanish left on an English screen: every English text is its own, in
// plain ASCII (Spanish's ¿, accents and ñ are not English).
TEST(Languages, EnglishScreensHaveNoSpanishLeft) {
  for (std::size_t i = 0; i < kScreenTextCount; ++i) {
    const ScreenText text = static_cast<ScreenText>(i);
    const std::string_view english = ScreenTextIn(Language::kEnglish, text);
    if (text != ScreenText::kBrowserRequestEnd) {
      EXPECT_NE(english, ScreenTextIn(Language::kSpanish, text)) << KeyOf(text);
    }
    for (const char c : english) EXPECT_LT(static_cast<unsigned char>(c), 0x80) << KeyOf(text);
  }
}

// A language file the build cannot take stops it with the file, the line and
// what is wrong, and leaves the tables as they were.
TEST(Languages, ABrokenLanguageFileStopsTheBuildNamingItsLine) {
#ifndef FRACTALES_LANGUAGE_TOOL
  GTEST_SKIP() << "a tool of the build, which a cross build takes from the native one: tested there";
#else
  const auto folder = test_support::FreshFolder("language-files");
  const auto write = [&folder](const std::string& name, const std::string& text) {
    std::ofstream(folder / name, std::ios::binary) << text;
    return (folder / name).string();
  };
  const std::string es = write("es.txt", "# Spanish\nscreen.order.drawn = \"Dibujo con nº de orden \"\n");
  const std::string en = write("en.txt", "screen.order.drawn = \"Drawing of order number \"\n");
  const auto run = [&folder](const std::string& files) {
    return test_support::RunFractalesTool(FRACTALES_LANGUAGE_TOOL, "t.inc t.js " + files, folder);
  };
  ASSERT_EQ(run(es + " " + en).status, 0);
  EXPECT_THAT(test_support::ReadWholeFile(folder / "t.inc"), HasSubstr("\"Dibujo con nº de orden \""));
  const struct {
    const char* line;
    const char* message;
  } cases[] = {
      {"screen.order.drawn = Drawing", "xx.txt:2: a line is  key = \"text\""},
      {"Screen.Order = \"x\"", "xx.txt:2: a key is lowercase letters, digits, '.' and '-'"},
      {"screen.order.drawn = \"a\" b", "xx.txt:2: only blanks may stand around \"text\""},
      {"screen.order.drawn = \"Œuvre\"", "xx.txt:2: a screen's text can only have characters of code page 437"},
      {"screen.order.drawn = \"a\\nb\"", "xx.txt:2: a screen's text is one row, with no \\n"},
      {"name.other = \"a\\tb\"", "xx.txt:2: a backslash is \\n (a line break) or \\\\ (a backslash)"},
      {"name.other = \"\xff\"", "xx.txt:2: the text is not valid UTF-8"},
      {"language.name = \"again\"", "xx.txt:2: language.name is already on line 1"},
  };
  for (const auto& c : cases) {
    const std::string xx = write("xx.txt", std::string("language.name = \"X\"\n") + c.line + "\n");
    const auto result = run(es + " " + en + " " + xx);
    EXPECT_EQ(result.status, 1) << c.line;
    EXPECT_EQ(result.err, "make_language_table: " + xx.substr(0, xx.size() - 6) + c.message + "\n") << c.line;
  }
  EXPECT_THAT(run(en).err, HasSubstr("es.txt, the program's own words, is missing"));
#endif
}

}  // namespace
}  // namespace fractales
