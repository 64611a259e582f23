// The lesson in every language file: the worksheet in the file's own words
// and decimal point, and every question the file lists asked and answered.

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
    // A mark that closes a word or a clause never begins a line, where a
    // language sets it after a blank ("augmentent ?" in French).
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
      const std::size_t first = line.find_first_not_of(' ');
      if (first == std::string::npos) continue;
      EXPECT_EQ(std::string("?!:;").find(line[first]), std::string::npos) << "a line begins with a mark: " << line;
    }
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

// Where the lesson joins a label to its text or two clauses of a statement,
// it punctuates as the language file does, and French text has its space
// before every colon and semicolon (figure 4 has both: its measured
// dimension is followed by a note, and the dimension lab labels its lines).
TEST(Languages, EveryLanguagePunctuatesTheLessonsLabelsAndClausesItsOwnWay) {
  const auto folder = test_support::FreshFolder("language-punctuation");
  for (const std::string& code : test_support::LanguageFileCodes()) {
    SCOPED_TRACE(code);
    std::map<std::string, std::string> in = test_support::LanguageFileTexts(code);
    const auto table = test_support::RunFractales("render --table --figure 4 --lang " + code, folder);
    ASSERT_EQ(table.status, 0) << table.err;
    const auto dimension = test_support::RunFractales("render --dimension --figure 4 --orders 1-2 --lang " + code, folder);
    ASSERT_EQ(dimension.status, 0) << dimension.err;
    const std::string separator = in["lesson.clause-separator"];
    ASSERT_FALSE(separator.empty());
    // The box count's r² closes the first clause; the note follows.
    EXPECT_THAT(table.out, HasSubstr(")" + separator)) << table.out;
    // The labelled line of the ruler, its label as the file writes it.
    const std::string pattern = in["lesson.labelled"];
    const std::string ruler = in["lesson.measure.ruler"];
    const std::size_t label = pattern.find("{label}"), text = pattern.find("{text}");
    ASSERT_TRUE(label != std::string::npos && text != std::string::npos && label < text);
    const std::string between = pattern.substr(label + 7, text - label - 7);
    EXPECT_THAT(dimension.out, HasSubstr("    " + ruler + between)) << dimension.out;
    if (code == "fr") {
      for (const std::string* out : {&table.out, &dimension.out}) {
        for (std::size_t at = out->find_first_of(":;"); at != std::string::npos; at = out->find_first_of(":;", at + 1)) {
          EXPECT_TRUE(at > 0 && (*out)[at - 1] == ' ')
              << "no space before '" << (*out)[at] << "' in: " << out->substr(at < 40 ? 0 : at - 40, 60);
        }
      }
    }
  }
}

}  // namespace
}  // namespace fractales
