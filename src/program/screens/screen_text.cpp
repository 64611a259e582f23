#include "program/screens/screen_text.h"

#include <array>

#include "program/program_state.h"
#include "services/cp437.h"

namespace fractales {
namespace {

// The key of each text in the language files, in the order of ScreenText.
constexpr std::array<std::string_view, kScreenTextCount> kKeys = {
    "screen.gallery.question", "screen.gallery.invitation", "screen.gallery.end",
    "screen.show.title",       "screen.press-any-key",      "screen.browser.question",
    "screen.browser.request",  "screen.browser.request-end", "screen.order.drawn",
    "name.gallery",            "name.show",                 "name.prompt",
    "name.order",              "name.other",
};

}  // namespace

std::string_view KeyOf(ScreenText text) { return kKeys[static_cast<std::size_t>(text)]; }

std::string_view ScreenTextIn(Language language, ScreenText text) { return TextOf(language, KeyOf(text)); }

void PrintProgramText(ProgramState& state, ScreenText text, LineEnd lineEnd) {
  const Checked<std::string> cp437 = Cp437FromUtf8(ScreenTextIn(state.language, text));
  // Every text of the program's own is code page 437, as the screens' tests
  // see; one that is not stops the program the way a bad call to the screen does.
  if (!cp437) state.io.FatalStop("Illegal function call", "in PrintText (" + cp437.message() + ")");
  state.io.PrintText(*cp437, lineEnd);
}

}  // namespace fractales
