// The build's reading of the language files: a file it cannot take stops it
// with the file, the line and what is wrong.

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
