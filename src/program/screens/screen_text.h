#pragma once
// The words of the program's screens, by language: the screens print them
// from here and the page names its screens by them. They come from the
// language files (data/languages/) in UTF-8; printing is where they become
// code page 437.

#include <string_view>

#include "program/language.h"
#include "services/screen_model.h"

namespace fractales {

struct ProgramState;

enum class ScreenText {
  kGalleryQuestion,    // the gallery's first title
  kGalleryInvitation,  // its second title
  kGalleryEnd,         // the prompt on row 30
  kShowTitle,          // the step-by-step show's first row
  kPressAnyKey,        // the row under the show's and an order's heading
  kBrowserQuestion,    // the order browser's first row
  kBrowserRequest,     // its second row, up to the highest order
  kBrowserRequestEnd,  // after the highest order
  kOrderDrawn,         // before the number of the order drawn
  // The names the page gives its canvas for each screen, for screen
  // readers; {figure} and {order} stand for the numbers.
  kNameOfGallery,
  kNameOfShow,
  kNameOfPrompt,
  kNameOfOrder,
  kNameOfOtherScreen,
};
inline constexpr std::size_t kScreenTextCount = static_cast<std::size_t>(ScreenText::kNameOfOtherScreen) + 1;

// Its key in the language files.
std::string_view KeyOf(ScreenText text);

std::string_view ScreenTextIn(Language language, ScreenText text);

// The text in the program's language, at the cursor.
void PrintProgramText(ProgramState& state, ScreenText text, LineEnd lineEnd);

}  // namespace fractales
