#pragma once
// The page's #save: the files the command line writes, made by its own
// encoders in the page and handed to page.js, which downloads them:
//
//   fractales_save_offer(): {"figure": N, "first": A, "last": B, "show": S}
//     the figure on the screen (0 in the gallery and before), the orders on
//     the screen (A-B) and the step-by-step show's last order (S);
//   fractales_save(kind): the bytes of the screen's PNG (kind 0: the same
//     file as Ctrl+F5 and --screenshot), the figure's SVG at the orders on
//     the screen (1: as `render --out F.svg --orders A-B`) or its growth as
//     a GIF (2: as `render --animate F.gif`); null when there is nothing to
//     save, with the reason in fractales_save_failure();
//   fractales_saved_size(): the size of the last bytes made.

#include "program/program_state.h"
#include "services/screen_model.h"

namespace fractales {

// Both live as long as the page.
void ServeSavesOf(const ScreenModel& screen, const ProgramState& state);

}  // namespace fractales
