// The languages of the program's words: every language file complete, the
// screens' texts in code page 437 and within their rows, the screens the same
// in every language but for their texts.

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

using ::testing::HasSubstr;
using ::testing::Not;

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
TEST(Languages, EveryLanguageFilesSheetIsInItsWordsAndDecimalPoint) {
  FRACTALES_SKIP_WITHOUT_LINUX_TOOLS();
  const auto folder = test_support::FreshFolder("language-sheets");
  for (const std::string& code : test_support::LanguageFileCodes()) {
    std::map<std::string, std::string> in = test_support::LanguageFileTexts(code);
    const auto run = test_support::RunFractales("render --sheet s.pdf --figure 2 --orders 1-4 --lang " + code, folder);
    ASSERT_EQ(run.status, 0) << code << " " << run.err;
    ASSERT_EQ(std::system(("pdftotext " + test_support::ShellQuoted((folder / "s.pdf").string()) + " " +
                           test_support::ShellQuoted((folder / "s.txt").string()))
                              .c_str()),
              0);
    // pdftotext joins a heading's lines with a line break, as the file's \n.
    const std::string text = test_support::ReadWholeFile(folder / "s.txt");
    SCOPED_TRACE(code + ":\n" + text);
    for (const char* key : {"lesson.figure-name.2", "lesson.questions-heading", "table.segments"}) {
      EXPECT_THAT(text, HasSubstr(in[key])) << key;
    }
    // The titles in the language's own order of words, its blanks filled.
    const auto filled = [](std::string pattern, const std::map<std::string, std::string>& blanks) {
      for (const auto& [name, value] : blanks) {
        const std::string blank = "{" + name + "}";
        for (std::size_t at = pattern.find(blank); at != std::string::npos; at = pattern.find(blank, at + value.size())) {
          pattern.replace(at, blank.size(), value);
        }
      }
      return pattern;
    };
    EXPECT_THAT(text, HasSubstr(filled(in["lesson.sheet-title"], {{"figure", "2"}, {"name", in["lesson.figure-name.2"]}})));
    EXPECT_THAT(text, HasSubstr(filled(in["lesson.order-title"], {{"order", "3"}})));
    EXPECT_THAT(text, HasSubstr(filled(in["lesson.question-numbered"], {{"number", "1"}, {"question", ""}})));
    EXPECT_THAT(text, HasSubstr(filled(in["lesson.labelled"], {{"label", in["lesson.dimension"]}, {"text", "log 4"}})));
    const std::string point = in["number.decimal-point"];
    const std::string other = point == "," ? "." : ",";
    EXPECT_THAT(text, HasSubstr("126" + point + "6")) << "order 2's exact side";
    EXPECT_THAT(text, Not(HasSubstr("126" + other + "6"))) << "order 2's exact side";
  }
}

// Every question a file lists is asked, in its order and numbered as the
// file writes a number before a question, and the key answers each one for
// every built-in figure: an id the lesson has no answer for shows here.
TEST(Languages, EveryListedQuestionIsAskedInOrderAndAnsweredOnTheKey) {
  const FigureCatalogue catalogue = BuiltInCatalogue().catalogue;
  for (const std::string& code : test_support::LanguageFileCodes()) {
    SCOPED_TRACE(code);
    std::map<std::string, std::string> in = test_support::LanguageFileTexts(code);
    std::vector<std::string> ids;
    std::istringstream list(in["lesson.questions"]);
    for (std::string id; list >> id;) ids.push_back(id);
    ASSERT_FALSE(ids.empty());
    const std::optional<Language> language = LanguageOfCode(code);
    ASSERT_TRUE(language);
    for (int figure = 1; figure <= 6; ++figure) {
      DocumentRequest request;
      request.figure = figure;
      request.language = *language;
      const LessonDocument document = LessonDocumentOf(catalogue, request);
      ASSERT_EQ(document.questions.size(), ids.size()) << "figure " << figure;
      for (std::size_t i = 0; i < ids.size(); ++i) {
        std::string numbered = in["lesson.question-numbered"];
        numbered.replace(numbered.find("{number}"), 8, std::to_string(i + 1));
        numbered.replace(numbered.find("{question}"), 10, in["lesson.question." + ids[i]]);
        EXPECT_EQ(document.questions[i].text, numbered) << "figure " << figure;
        EXPECT_FALSE(document.questions[i].answer.empty()) << "figure " << figure << ", " << ids[i];
        for (const Phrase& line : document.questions[i].answer) {
          EXPECT_FALSE(PlainText(line).empty()) << "figure " << figure << ", " << ids[i];
        }
      }
    }
  }
}

// A language file the build cannot take stops it with the file, the line and
// what is wrong, and leaves the tables as they were. The fixture's Spanish
// has a screen text, a text with a blank and a lesson text; each case is a
// whole translation with one fault.
TEST(Languages, ABrokenLanguageFileStopsTheBuildNamingItsLine) {
#ifndef FRACTALES_LANGUAGE_TOOL
  GTEST_SKIP() << "a tool of the build, which a cross build takes from the native one: tested there";
#else
  const auto folder = test_support::FreshFolder("language-files");
  const auto write = [&folder](const std::string& name, const std::string& text) {
    std::ofstream(folder / name, std::ios::binary) << text;
    return (folder / name).string();
  };
  const std::string es = write("es.txt",
                               "# Spanish\n"
                               "language.name = \"Español\"\n"
                               "screen.order.drawn = \"Dibujo con nº de orden \"\n"
                               "screen.gallery.end = \"Pulsa 'F' para acabar.\"\n"
                               "screen.browser.request = \"¿Alguno en especial? Introduce el número de orden, entre '1' y  '\"\n"
                               "screen.browser.request-end = \"'\"\n"
                               "name.show = \"Figura {figure} dibujada paso a paso\"\n"
                               "window.help.1 = \"Teclas\"\n"
                               "lesson.order-title = \"Orden {order}\"\n");
  const std::string good =
      "language.name = \"X\"\n"
      "screen.order.drawn = \"Order \"\n"
      "screen.gallery.end = \"Press 'F' to quit.\"\n"
      "screen.browser.request = \"Type an order number from 1 to\"\n"
      "screen.browser.request-end = \"\"\n"
      "name.show = \"Figure {figure} drawn step by step\"\n"
      "window.help.1 = \"Keys\"\n"
      "lesson.order-title = \"Order {order}\"\n";
  const std::string en = write("en.txt", good);
  const auto run = [&folder](const std::string& files) {
    return test_support::RunFractalesTool(FRACTALES_LANGUAGE_TOOL, "t.inc t.js " + files, folder);
  };
  ASSERT_EQ(run(es + " " + en).status, 0) << run(es + " " + en).err;
  EXPECT_THAT(test_support::ReadWholeFile(folder / "t.inc"), HasSubstr("\"Dibujo con nº de orden \""));
  EXPECT_THAT(test_support::ReadWholeFile(folder / "t.js"), HasSubstr("\"name.show\": \"Figure {figure} drawn step by step\""));
  // A line of the good file replaced (an empty line: left out), or a line
  // added at its end, and the one message that follows.
  const struct {
    std::string replaced;  // the key of the good file's line, or "" to add a line
    std::string line;
    std::string message;
  } cases[] = {
      // What a line is.
      {"", "screen.order.drawn = Drawing", "xx.txt:9: a line is  key = \"text\""},
      {"", "Screen.Order = \"x\"", "xx.txt:9: a key is lowercase letters, digits, '.' and '-'"},
      {"screen.order.drawn", "screen.order.drawn = \"a\" b", "xx.txt:2: only blanks may stand around \"text\""},
      {"name.show", "name.show = \"Figure {figure}\\tb\"", "xx.txt:6: a backslash is \\n (a line break) or \\\\ (a backslash)"},
      {"name.show", "name.show = \"Figure {figure} \xff\"", "xx.txt:6: the text is not valid UTF-8"},
      {"", "language.name = \"again\"", "xx.txt:9: language.name is already on line 1"},
      {"", "language.direction = \"left\"",
       "xx.txt:9: language.direction is ltr (left to right) or rtl (right to left), not 'left'"},
      // The keys: each of Spanish's, and no other.
      {"name.show", "", "xx.txt: name.show is missing (es.txt:7)"},
      {"", "name.shown = \"Figure {figure}\"", "xx.txt:9: name.shown is not a key of es.txt"},
      // The blanks: the same names as Spanish's, in braces.
      {"name.show", "name.show = \"Figure drawn step by step\"", "xx.txt:6: name.show lacks {figure}, which es.txt has"},
      {"name.show", "name.show = \"Figure {figure}, order {order}\"",
       "xx.txt:6: name.show has {order}, which es.txt lacks: the program has nothing to put there"},
      {"name.show", "name.show = \"Figure {1}\"", "xx.txt:6: a blank is a name in braces, like {order}, not {1}"},
      {"name.show", "name.show = \"Figure {figure\"", "xx.txt:6: a blank is a name in braces, like {order}, not {"},
      // No empty text, but for what may follow the highest order (the good
      // file's).
      {"language.name", "language.name = \"\"", "xx.txt:1: language.name is empty"},
      // The screens: code page 437, one row, within its room.
      {"screen.order.drawn", "screen.order.drawn = \"Ordre dessiné À \"",
       "xx.txt:2: a screen's text can only have characters of code page 437, not 'À' (U+00C0)"},
      {"screen.order.drawn", "screen.order.drawn = \"Œuvre \"",
       "xx.txt:2: a screen's text can only have characters of code page 437, not 'Œ' (U+0152)"},
      {"screen.order.drawn", "screen.order.drawn = \"a\\nb\"", "xx.txt:2: a screen's text is one row, with no \\n"},
      // The window's keys overlay is drawn with the screens' font too.
      {"window.help.1", "window.help.1 = \"Touches Œ\"",
       "xx.txt:7: a screen's text can only have characters of code page 437, not 'Œ' (U+0152)"},
      // And the animation's captions.
      {"lesson.order-title", "lesson.order-title = \"Œuvre {order}\"",
       "xx.txt:8: a screen's text can only have characters of code page 437, not 'Œ' (U+0152)"},
      {"screen.gallery.end", "screen.gallery.end = \"Press 'F' to end the program.\"",
       "xx.txt:3: screen.gallery.end is 29 characters; its row, from column 56, has room for 25"},
      {"screen.order.drawn", "screen.order.drawn = \"" + std::string(78, 'o') + "\"",
       "xx.txt:2: screen.order.drawn is 78 characters with the order drawn (\" 4 \"); its row, from column 1, has room "
       "for 77"},
      {"screen.browser.request", "screen.browser.request = \"" + std::string(77, 'r') + "\"",
       "xx.txt:4: screen.browser.request is 77 characters with the highest order (\" 10 \") and "
       "screen.browser.request-end; its row, from column 1, has room for 76"},
  };
  for (const auto& c : cases) {
    std::string text;
    std::istringstream lines(good);
    for (std::string line; std::getline(lines, line);) {
      if (!c.replaced.empty() && line.starts_with(c.replaced + " ")) {
        if (!c.line.empty()) text += c.line + "\n";
      } else {
        text += line + "\n";
      }
    }
    if (c.replaced.empty()) text += c.line + "\n";
    const std::string xx = write("xx.txt", text);
    const auto result = run(es + " " + en + " " + xx);
    EXPECT_EQ(result.status, 1) << c.line;
    EXPECT_EQ(result.err, "make_language_table: " + xx.substr(0, xx.size() - 6) + c.message + "\n") << c.line;
  }
  // Every fault at once, each on its line, the files' own as well as the
  // translation's against Spanish.
  const std::string twoFaults = write("xx.txt", "language.name = \"\"\nname.show = \"Figure\"\n");
  const auto both = run(es + " " + en + " " + twoFaults);
  EXPECT_EQ(both.status, 1);
  for (const char* fault : {"xx.txt:1: language.name is empty", "xx.txt:2: name.show lacks {figure}, which es.txt has",
                            "xx.txt: screen.order.drawn is missing (es.txt:3)"}) {
    EXPECT_THAT(both.err, HasSubstr(fault));
  }
  EXPECT_EQ(run(es + " " + write("xx.txt", "# nothing yet\n") + " " + en).err,
            "make_language_table: " + folder.string() + "/xx.txt: the file has no texts\n");
  // A file's name is its language's code, and a country's own way of it.
  for (const char* name : {"PT.txt", "pt-br.txt", "p.txt", "port.txt", "pt-BRA.txt", "pt_BR.txt"}) {
    EXPECT_THAT(run(es + " " + en + " " + write(name, good)).err,
                HasSubstr(std::string(name) + ": a language's code is two or three lowercase letters, like en"))
        << name;
  }
  EXPECT_EQ(run(es + " " + en + " " + write("pt-BR.txt", good)).status, 0);
  EXPECT_THAT(run(en).err, HasSubstr("es.txt, the program's own words, is missing"));
#endif
}

// The lesson's questions are asked by their ids, which every file lists as
// Spanish does: a translation that translates an id, reorders or drops one
// stops the build at its list's line, and so does a Spanish list that names a
// question it has no text for, or leaves one of its texts unasked.
TEST(Languages, AQuestionListUnlikeSpanishsStopsTheBuildNamingItsLine) {
#ifndef FRACTALES_LANGUAGE_TOOL
  GTEST_SKIP() << "a tool of the build, which a cross build takes from the native one: tested there";
#else
  const auto folder = test_support::FreshFolder("language-questions");
  const auto write = [&folder](const std::string& name, const std::string& text) {
    std::ofstream(folder / name, std::ios::binary) << text;
    return (folder / name).string();
  };
  // Each file is its lines with one replaced: {key, line}.
  const auto file = [](std::string text, const std::string& key, const std::string& line) {
    if (key.empty()) return text;
    const std::size_t at = text.find(key + " = ");
    const std::size_t end = text.find('\n', at);
    return text.replace(at, end - at, line);
  };
  const std::string spanish =
      "language.name = \"Español\"\n"
      "lesson.questions = \"perimeter area segments\"\n"
      "lesson.question.perimeter = \"¿Cómo cambia el perímetro?\"\n"
      "lesson.question.area = \"¿Cómo cambia el área?\"\n"
      "lesson.question.segments = \"¿Cuántos segmentos tiene el orden {order}?\"\n";
  const std::string english =
      "language.name = \"English\"\n"
      "lesson.questions = \"perimeter area segments\"\n"
      "lesson.question.perimeter = \"How does the perimeter change?\"\n"
      "lesson.question.area = \"How does the area change?\"\n"
      "lesson.question.segments = \"How many segments has order {order}?\"\n";
  const auto run = [&](const std::string& es, const std::string& en, const std::string& xx) {
    const std::string files = write("es.txt", es) + " " + write("en.txt", en) + " " + write("xx.txt", xx);
    return test_support::RunFractalesTool(FRACTALES_LANGUAGE_TOOL, "t.inc t.js " + files, folder);
  };
  {
    const auto good = run(spanish, english, english);
    ASSERT_EQ(good.status, 0) << good.err;
  }
  const std::string list = "lesson.questions";
  const std::string as = "\"perimeter area segments\" as in es.txt: the ids are not translated, and the questions "
                         "come in the same order";
  const struct {
    std::string inSpanish;  // {key, line} of es.txt's replaced, or ""
    std::string spanishLine;
    std::string inTranslation;  // the same of xx.txt's
    std::string translationLine;
    std::string message;  // the one fault, after the folder
  } cases[] = {
      // A translation's list: its ids as Spanish's, in Spanish's order.
      {"", "", list, "lesson.questions = \"perimetre area segments\"",
       "xx.txt:2: lesson.questions is \"perimetre area segments\", not " + as},
      {"", "", list, "lesson.questions = \"area perimeter segments\"",
       "xx.txt:2: lesson.questions is \"area perimeter segments\", not " + as},
      {"", "", list, "lesson.questions = \"perimeter area\"", "xx.txt:2: lesson.questions is \"perimeter area\", not " + as},
      {"", "", list, "lesson.questions = \"perimeter area segments segments\"",
       "xx.txt:2: lesson.questions is \"perimeter area segments segments\", not " + as},
      // Its questions: none empty, with Spanish's blanks.
      {"", "", "lesson.question.area", "lesson.question.area = \"\"", "xx.txt:4: lesson.question.area is empty"},
      {"", "", "lesson.question.segments", "lesson.question.segments = \"How many segments has order 4?\"",
       "xx.txt:5: lesson.question.segments lacks {order}, which es.txt has"},
      // Spanish's list: each id a name with its text, once, and every text
      // asked.
      {list, "lesson.questions = \"perimeter area segments lengths\"", "", "",
       "es.txt:2: lesson.questions lists lengths, but there is no lesson.question.lengths"},
      {list, "lesson.questions = \"perimeter area area segments\"", "", "",
       "es.txt:2: lesson.questions lists area twice"},
      {list, "lesson.questions = \"perimeter area segments 2nd\"", "", "",
       "es.txt:2: lesson.questions has '2nd': a question's id is lowercase letters, digits and '-'"},
      {list, "lesson.questions = \"perimeter segments\"", "", "",
       "es.txt:4: lesson.question.area is not asked: lesson.questions does not list it"},
  };
  for (const auto& c : cases) {
    // A Spanish list changed is one the translations follow, so that the
    // fault told is Spanish's alone.
    const std::string en = file(english, c.inSpanish, c.spanishLine);
    const auto result = run(file(spanish, c.inSpanish, c.spanishLine), en, file(en, c.inTranslation, c.translationLine));
    EXPECT_EQ(result.status, 1) << c.message;
    EXPECT_EQ(result.err, "make_language_table: " + folder.string() + "/" + c.message + "\n");
  }
  // A list of no ids at all asks nothing: said first, before each text left
  // unasked.
  const std::string none = file(english, list, "lesson.questions = \"   \"");
  const auto nothing = run(file(spanish, list, "lesson.questions = \"   \""), none, none);
  EXPECT_EQ(nothing.status, 1);
  EXPECT_THAT(nothing.err, testing::StartsWith("make_language_table: " + folder.string() +
                                                "/es.txt:2: lesson.questions lists no question\n"));
#endif
}

}  // namespace
}  // namespace fractales
