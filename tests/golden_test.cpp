// Whole screens compared pixel for pixel with reference pictures: what each
// must show, and how to remake and inspect one, in tests/data/README.md.
// A mismatch writes NAME-ACTUAL.png in the test's working folder.

#include <gtest/gtest.h>

#include "scripts/headless_session.h"
#include "system/file_writing.h"
#include "export/png_codec.h"

namespace fractales {
namespace {

// Each case types its keys into a headless session, and the framebuffer left at the end is
// compared with a stored PNG. The case's name ties the pieces together: it is the reference's file
// name, the stem of the picture written on a mismatch and, with its dashes changed, the name of
// the test. The language is Spanish unless a case gives another.
struct GoldenCase {
  const char* name;
  const char* keys;
  Language language = Language::kSpanish;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// GoldenCase.
void PrintTo(const GoldenCase& c, std::ostream* out) { *out << c.name << " (keys \"" << c.keys << "\")"; }

class GoldenScreen : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenScreen, MatchesItsReference) {
  const GoldenCase& c = GetParam();
  std::ostringstream errors;
  HeadlessSession session(ParseKeyScript(c.keys).value(), errors);
  // Set before Run, since the pixels compared are those the run leaves.
  session.State().language = c.language;
  const RunOutcome outcome = session.Run();
  // A run that ended any other way stops here, before its screen is compared.
  ASSERT_EQ(outcome.end, RunEnd::kScriptUsedUp);
  const Checked<Framebuffer> read = ReadScreenPng(std::string(FRACTALES_TEST_DATA) + "/" + c.name + ".png");
  ASSERT_TRUE(read) << read.message();
  const Framebuffer& reference = *read;
  // The write's result is dropped: the test fails below whether or not the picture could be saved.
  if (session.Screen().Pixels() != reference) {
    (void)WriteEncodedFile(std::string(c.name) + "-ACTUAL.png", EncodePng(session.Screen().Pixels()));
    int differing = 0;
    for (std::size_t i = 0; i < reference.size(); ++i) differing += reference[i] != session.Screen().Pixels()[i];
    FAIL() << c.name << ": " << differing << " pixels differ; see " << c.name << "-ACTUAL.png";
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, GoldenScreen,
                         ::testing::Values(GoldenCase{"gallery", ""},
                                           GoldenCase{"figure2-show-after-order6", "2xxxxx"},
                                           GoldenCase{"figure4-browser-order6", "4xxxxx6"},
                                           GoldenCase{"en-gallery", "", Language::kEnglish},
                                           GoldenCase{"en-figure2-show-order1", "2", Language::kEnglish},
                                           GoldenCase{"en-figure2-browser-prompt", "2xxxxxx", Language::kEnglish},
                                           GoldenCase{"en-figure2-browser-order4", "2xxxxxx4", Language::kEnglish}),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           // GoogleTest takes only letters, digits and underscores here, so
                           // "en-gallery" becomes "en_gallery"; names must still differ after the
                           // change.
                           for (char& ch : name) {
                             if (ch == '-') ch = '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace fractales
