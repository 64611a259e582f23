// The page's URL parameters.

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <ostream>
#include <string>

#include "base/text.h"
#include "hosts/web/web_options.h"
#include "language_files.h"

namespace fractales {
namespace {

// A query string with the pace and scale it must parse to. An empty scale means the address named
// none, while the pace has no empty state: an address without a speed must give 5000, and max must
// give kNoPace.
struct QueryCase {
  std::string query;
  SegmentsPerSecond pace;
  std::optional<int> scale;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// QueryCase. The quotes keep the empty query visible in a failure's output.
void PrintTo(const QueryCase& c, std::ostream* out) { *out << "'" << c.query << "'"; }

class WebOptionsTest : public testing::TestWithParam<QueryCase> {};

// The assertion comes first because the fields can be read only from a result that succeeded; on
// failure it stops the test and prints the parser's message.
TEST_P(WebOptionsTest, TakesTheParameters) {
  const Checked<WebOptions> result = ParseWebOptions(GetParam().query);
  ASSERT_TRUE(result) << result.message();
  EXPECT_EQ(result->pace, GetParam().pace);
  EXPECT_EQ(result->scale, GetParam().scale);
}

// The leading '?' is optional, and a parameter the page doesn't know is skipped, not refused. In
// the encoded cases %35 is '5', %31 is '1' and %6D is 'm', so "%6Dax" must read as max.
INSTANTIATE_TEST_SUITE_P(Queries, WebOptionsTest,
                         testing::Values(QueryCase{"", 5000, std::nullopt}, QueryCase{"?", 5000, std::nullopt},
                                         QueryCase{"?speed=max", kNoPace, std::nullopt},
                                         QueryCase{"?speed=250&scale=2", 250, 2},
                                         QueryCase{"scale=3&speed=100", 100, 3},
                                         // A link may carry parameters of its own.
                                         QueryCase{"?utm_source=aula&speed=7", 7, std::nullopt},
                                         QueryCase{"?speed=10&speed=20", 20, std::nullopt},
                                         // Every value decoded as an address encodes it.
                                         QueryCase{"?speed=%35&scale=%31", 5, 1},
                                         QueryCase{"?speed=%6Dax", kNoPace, std::nullopt}));

// A query that must be refused, with the whole message expected, not just a part of it.
struct BadQueryCase {
  std::string query;
  std::string error;
};

void PrintTo(const BadQueryCase& c, std::ostream* out) { *out << "'" << c.query << "'"; }

// A fixture of its own, since its parameter type differs; that also lets both suites use the
// instance name Queries.
class WebOptionsErrorTest : public testing::TestWithParam<BadQueryCase> {};

// Compares the status and the exact text, so a change of wording in the parser has to be made here
// too.
TEST_P(WebOptionsErrorTest, RefusesWithOneClearLine) {
  const Checked<WebOptions> result = ParseWebOptions(GetParam().query);
  ASSERT_FALSE(result);
  EXPECT_EQ(result.failure().status, kStatusUsage);
  EXPECT_EQ(result.message(), GetParam().error);
}

// The scale cases sit just outside the range at both ends, 0 and 17. A parameter without '=' is
// reported like one with an empty value, and the incomplete escape %3 is quoted as it was written.
INSTANTIATE_TEST_SUITE_P(
    Queries, WebOptionsErrorTest,
    testing::Values(
        BadQueryCase{"?speed=fast", "speed takes segments per second from 1 to 1000000000 or max, not 'fast'"},
        BadQueryCase{"?speed=0", "speed takes segments per second from 1 to 1000000000 or max, not '0'"},
        BadQueryCase{"?speed=-5", "speed takes segments per second from 1 to 1000000000 or max, not '-5'"},
        BadQueryCase{"?speed", "speed takes segments per second from 1 to 1000000000 or max, not an empty value"},
        BadQueryCase{"?scale=0", "scale takes a whole factor from 1 to 16, not '0'"},
        BadQueryCase{"?scale=2.5", "scale takes a whole factor from 1 to 16, not '2.5'"},
        BadQueryCase{"?scale=17", "scale takes a whole factor from 1 to 16, not '17'"},
        BadQueryCase{"?scale=%3", "scale takes a whole factor from 1 to 16, not '%3'"},
        BadQueryCase{"?lang=zxx", "lang takes " + test_support::LanguageFileChoices() + ", not 'zxx'"},
        BadQueryCase{"?lang=", "lang takes " + test_support::LanguageFileChoices() + ", not an empty value"}));

// ?lang= chooses the screens' language; without it the page's own choice holds.
TEST(WebOptions, LangChoosesTheScreensLanguage) {
  EXPECT_EQ(ParseWebOptions("?lang=en")->language, Language::kEnglish);
  // The language code matches in capitals too.
  EXPECT_EQ(ParseWebOptions("?speed=max&lang=ES")->language, Language::kSpanish);
  EXPECT_FALSE(ParseWebOptions("?speed=max")->language);
}

TEST(WebOptions, FitAndProjector) {
  // With neither parameter given, the screen fills and the projector is off.
  const Checked<WebOptions> plain = ParseWebOptions("?speed=max");
  ASSERT_TRUE(plain) << plain.message();
  EXPECT_EQ(plain->fit, Fit::kFill);
  EXPECT_FALSE(plain->projector);
  const Checked<WebOptions> chosen = ParseWebOptions("?fit=whole&projector=1");
  ASSERT_TRUE(chosen) << chosen.message();
  EXPECT_EQ(chosen->fit, Fit::kWhole);
  EXPECT_TRUE(chosen->projector);
  EXPECT_FALSE(ParseWebOptions("?projector=1&projector=0")->projector);
  // Whether the address says, for the page's own last choice holds otherwise.
  EXPECT_FALSE(plain->projectorAsked);
  EXPECT_TRUE(chosen->projectorAsked);
  // An explicit 0 gives the same projector value as silence, so only projectorAsked tells the two
  // apart.
  EXPECT_TRUE(ParseWebOptions("?projector=0")->projectorAsked);
  EXPECT_EQ(ParseWebOptions("?fit=fill")->fit, Fit::kFill);
  EXPECT_EQ(ParseWebOptions("?fit=round").message(), "fit takes fill or whole, not 'round'");
  EXPECT_EQ(ParseWebOptions("?projector=yes").message(), "projector takes 1 (on) or 0 (off), not 'yes'");
  EXPECT_EQ(ParseWebOptions("?projector").message(), "projector takes 1 (on) or 0 (off), not an empty value");
}

// One rule for every parameter: decoded once, the same way, and given twice,
// the last value holds.
TEST(WebOptions, EveryParameterIsDecodedAndTakesItsLastValue) {
  // Here %77 is 'w', %31 is '1', %65 is 'e' and %69 is 'i', one escape in each of the four values.
  const Checked<WebOptions> decoded = ParseWebOptions("?fit=%77hole&projector=%31&lang=%65n&catalogue=m%69ne.txt");
  ASSERT_TRUE(decoded) << decoded.message();
  EXPECT_EQ(decoded->fit, Fit::kWhole);
  EXPECT_TRUE(decoded->projector);
  EXPECT_EQ(decoded->language, Language::kEnglish);
  EXPECT_EQ(decoded->catalogue, "mine.txt");
  // Each parameter comes twice with different values, so keeping the first one would fail its
  // check below. The figure link is tried on its own further down because it can't share an
  // address with a catalogue.
  const Checked<WebOptions> twice = ParseWebOptions(
      "?catalogue=pentagon-inward.txt&fit=whole&lang=en&scale=2&speed=max&projector=0&catalogue=square-inward.txt"
      "&fit=fill&lang=es&scale=3&speed=40&projector=1");
  ASSERT_TRUE(twice) << twice.message();
  EXPECT_EQ(twice->catalogue, "square-inward.txt");
  EXPECT_EQ(twice->fit, Fit::kFill);
  EXPECT_EQ(twice->language, Language::kSpanish);
  EXPECT_EQ(twice->scale, 3);
  EXPECT_EQ(twice->pace, 40u);
  EXPECT_TRUE(twice->projector);
  EXPECT_EQ(ParseWebOptions("?figure=1.6&figure=1.5")->figureLink, "1.5");
  // A value the last one would replace is still refused: the address is wrong.
  EXPECT_EQ(ParseWebOptions("?catalogue=../base.txt&catalogue=mine.txt").message(),
            "catalogue takes the name of a file in the page's own folder, with no '/', '\\', ':' or '..', not "
            "'../base.txt'");
  // Escapes that can't be decoded, with wrong digits or too few, are refused, and the message
  // shows them undecoded.
  EXPECT_EQ(ParseWebOptions("?fit=%zz").message(), "fit takes fill or whole, not '%zz'");
  EXPECT_EQ(ParseWebOptions("?projector=%3").message(), "projector takes 1 (on) or 0 (off), not '%3'");
}

// ?catalogue= names a file of the page's own folder, and nothing else.
TEST(WebOptions, CatalogueTakesAPlainFileNameOnly) {
  // Both %20 and '+' decode to a space, and %C3%B1 to the two UTF-8 bytes of one letter.
  const std::pair<std::string, std::string> good[] = {
      {"?catalogue=mine.txt", "mine.txt"},
      {"?catalogue=mis%20figuras.txt", "mis figuras.txt"},
      {"?catalogue=a+b.txt&speed=max", "a b.txt"},
      {"?catalogue=figuras%C3%B1.txt", "figuras\xC3\xB1.txt"},
  };
  for (const auto& [query, name] : good) {
    const Checked<WebOptions> result = ParseWebOptions(query);
    ASSERT_TRUE(result) << query << ": " << result.message();
    EXPECT_EQ(result->catalogue, name) << query;
  }
  EXPECT_FALSE(ParseWebOptions("?speed=max")->catalogue);
  // The encoded entries show that the rule applies to the decoded name: "%2e%2e%2fx" becomes
  // "../x". An empty name, a line break and a broken escape are refused as well.
  const char* bad[] = {"../secret.txt", "..", "a/b.txt", "a%2Fb.txt", "%2e%2e%2fx", "a\\b.txt", "a%5Cb.txt",
                       "https://example.com/x.txt", "https%3A%2F%2Fexample.com%2Fx.txt", "c:x.txt", "data:text/plain,1",
                       "", "x%0A.txt", "x%2", "%zz"};
  for (const char* name : bad) {
    const Checked<WebOptions> result = ParseWebOptions(std::string("?catalogue=") + name);
    ASSERT_FALSE(result) << name;
    // The expected text quotes the name as the address has it, so "a%2Fb.txt" appears with its
    // escape and not as "a/b.txt".
    EXPECT_EQ(result.message(), std::string("catalogue takes the name of a file in the page's own folder, with no '/', "
                                        "'\\', ':' or '..', not ") + Quoted(name));
  }
}

// ?figure= carries an editor's link, read whole by its own reader; it takes
// the place of a catalogue file, so the two do not go together.
TEST(WebOptions, FigureCarriesTheLinkAndExcludesACatalogue) {
  const Checked<WebOptions> link = ParseWebOptions("?speed=max&figure=1.6.3.80.-160.0131.a01470&lang=en");
  ASSERT_TRUE(link) << link.message();
  EXPECT_EQ(link->figureLink, "1.6.3.80.-160.0131.a01470");
  // %2E is '.', so the link is decoded like the other values. A text as short as "1.6" is accepted
  // at this stage.
  EXPECT_EQ(ParseWebOptions("?figure=1%2E6")->figureLink, "1.6");
  EXPECT_FALSE(ParseWebOptions("?speed=max")->figureLink);
  // Both values are accepted when given alone in the tests above, so it is the pair that causes
  // the refusal.
  const Checked<WebOptions> both = ParseWebOptions("?catalogue=mine.txt&figure=1.6.3.80.-160.0131.a01470");
  ASSERT_FALSE(both);
  EXPECT_EQ(both.message(), "the address takes ?catalogue= or ?figure=, not both");
}

}  // namespace
}  // namespace fractales
