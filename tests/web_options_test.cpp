// The page's URL parameters.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "hosts/web/web_options.h"

namespace fractales {
namespace {

struct QueryCase {
  std::string query;
  SegmentsPerSecond pace;
  std::optional<int> scale;
};

void PrintTo(const QueryCase& c, std::ostream* out) { *out << "'" << c.query << "'"; }

class WebOptionsTest : public testing::TestWithParam<QueryCase> {};

TEST_P(WebOptionsTest, TakesTheParameters) {
  const WebOptionsResult result = ParseWebOptions(GetParam().query);
  ASSERT_TRUE(result.options) << result.error;
  EXPECT_EQ(result.options->pace, GetParam().pace);
  EXPECT_EQ(result.options->scale, GetParam().scale);
}

INSTANTIATE_TEST_SUITE_P(Queries, WebOptionsTest,
                         testing::Values(QueryCase{"", 5000, std::nullopt}, QueryCase{"?", 5000, std::nullopt},
                                         QueryCase{"?speed=max", kNoPace, std::nullopt},
                                         QueryCase{"?speed=250&scale=2", 250, 2},
                                         QueryCase{"scale=3&speed=100", 100, 3},
                                         // A link may carry parameters of its own.
                                         QueryCase{"?utm_source=aula&speed=7", 7, std::nullopt},
                                         QueryCase{"?speed=10&speed=20", 20, std::nullopt}));

struct BadQueryCase {
  std::string query;
  std::string error;
};

void PrintTo(const BadQueryCase& c, std::ostream* out) { *out << "'" << c.query << "'"; }

class WebOptionsErrorTest : public testing::TestWithParam<BadQueryCase> {};

TEST_P(WebOptionsErrorTest, RefusesWithOneClearLine) {
  const WebOptionsResult result = ParseWebOptions(GetParam().query);
  EXPECT_FALSE(result.options);
  EXPECT_EQ(result.error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Queries, WebOptionsErrorTest,
    testing::Values(
        BadQueryCase{"?speed=fast", "speed takes a whole number of segments per second >= 1, or max; not 'fast'"},
        BadQueryCase{"?speed=0", "speed takes a whole number of segments per second >= 1, or max; not '0'"},
        BadQueryCase{"?speed=-5", "speed takes a whole number of segments per second >= 1, or max; not '-5'"},
        BadQueryCase{"?speed", "speed takes a whole number of segments per second >= 1, or max; not an empty value"},
        BadQueryCase{"?scale=0", "scale takes a whole factor from 1 to 16; not '0'"},
        BadQueryCase{"?scale=2.5", "scale takes a whole factor from 1 to 16; not '2.5'"},
        BadQueryCase{"?scale=17", "scale takes a whole factor from 1 to 16; not '17'"}));

}  // namespace
}  // namespace fractales
