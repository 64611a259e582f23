// The screens in every language: each screen's texts whole where the screen
// puts them, the screens the same in every language but for their texts, and
// every language file's screens as the program prints them.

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

// Every file of data/languages/ through the program as a user runs it:
// each screen's rows with --print-text are that file's own texts, in the
// rows and with the numbers the program puts beside them.
TEST(Languages, EveryLanguageFilesScreensPrintItsOwnTexts) {
  const auto folder = test_support::FreshFolder("language-screens");
  for (const std::string& code : test_support::LanguageFileCodes()) {
    std::map<std::string, std::string> in = test_support::LanguageFileTexts(code);
    const std::string press = in["screen.press-any-key"] + "\n";
    const struct {
      const char* keys;
      std::string rows;
    } cases[] = {
        {"", in["screen.gallery.question"] + "\n" + in["screen.gallery.invitation"] + "\n" +
                 "  1                          2                          3\n"
                 "  4                          5                          6\n" +
                 std::string(55, ' ') + in["screen.gallery.end"] + "\n"},
        {"2x", in["screen.show.title"] + "\n" + press},
        {"3xxxxx", in["screen.browser.question"] + "\n" + in["screen.browser.request"] + " 6 " +
                       in["screen.browser.request-end"] + "\n"},
        {"6xxxxxx7", in["screen.order.drawn"] + " 7\n" + press},
    };
    for (const auto& c : cases) {
      std::string expected = c.rows;
      // --print-text drops the blanks that end a row.
      for (std::size_t at; (at = expected.find(" \n")) != std::string::npos;) expected.erase(at, 1);
      const auto run = test_support::RunFractales(
          "--headless --lang " + code + " --keys " + test_support::ShellQuoted(c.keys) + " --print-text", folder);
      EXPECT_EQ(run.status, 0) << code << " " << run.err;
      EXPECT_EQ(run.out, expected) << code << " " << c.keys;
    }
  }
}

// The worksheet of every file of data/languages/, read back by poppler: its
// own words, and its own decimal point in a number (figure 2's order 2 side,
// 380 / 3 = 126.67, whatever its digits).

}  // namespace
}  // namespace fractales
