/*
 * Makes a PNG, an SVG or a GIF from the live screen and program state, and keeps the result in one
 * static store that the exported functions read. ServeSavesOf must have run first; until then the
 * offer reports figure 0 and a save is refused. A save goes through Make, which either replaces
 * the stored bytes or, through Refuse, empties them and records the reason. The page therefore
 * calls the save first and asks for the size or the failure afterwards.
 */
#include "hosts/web/web_save.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "export/animation_gif.h"
#include "export/png_codec.h"
#include "export/svg_writer.h"
#include "hosts/web/web_screen_label.h"
#include "lesson/tracing/loaded_catalogue.h"

namespace fractales {
namespace {

// As many segments as the command line's render draws at most.
constexpr std::int64_t kMostSegmentsToSave = 2'000'000;

struct PageSaves {
  const ScreenModel* screen = nullptr;
  const ProgramState* state = nullptr;
  std::vector<std::uint8_t> bytes;
  std::string offer, failure;
};

// The pointers given to the page point into this store, so the page must copy what it needs before
// the next save or offer rewrites it.
PageSaves& Saves() {
  static PageSaves saves;
  return saves;
}

// The figure on the screen and its orders there: those the tracer last drew
// at full size, up to the one it draws now (a show stopped halfway has only
// its first orders on the screen).
struct Shown {
  // Figure 0 stands for nothing to save; callers test it before they index the catalogue.
  int figure = 0, first = 0, last = 0;
};

Shown ShownFigure(const ProgramState& state) {
  const int figure = state.drawing.currentFigure;
  const int order = OrderOnScreen(state);
  if (figure < 1 || figure > kFigureCount || order < 1) return {};
  // Depth -1 is order 1, hence the 2. With firstDepth 2 and order 3 on the screen, 4 is clamped to
  // 3. The clamp needs order to be at least 1, which the test above ensures.
  const int first = std::clamp(state.drawing.firstDepth + 2, 1, order);
  return Shown{figure, first, order};
}

// A stepLimit of 3 gives a show that ends at order 4.
int ShowLastOrder(const Figure& figure) { return figure.stepLimit + 1; }

// The sum covers the whole run of orders, so the limit in Make applies to the file and not to its
// largest order. It is 0 when last is below first.
std::int64_t Segments(const Figure& figure, int first, int last) {
  std::int64_t segments = 0;
  for (int order = first; order <= last; ++order) segments += SegmentsPerDrawing(figure, order);
  return segments;
}

// Returns false so that Make can refuse in one statement. Clearing the bytes makes the reported
// size 0 instead of that of an earlier save.
bool Refuse(const std::string& why) {
  Saves().failure = why;
  Saves().bytes.clear();
  return false;
}

bool Make(int kind) {
  PageSaves& saves = Saves();
  if (saves.screen == nullptr || saves.state == nullptr) return Refuse("the program has not started");
  // The screen's picture needs no figure, so it is handled before the figure is looked up and the
  // gallery can be saved too.
  if (kind == 0) {
    Checked<Bytes> png = EncodePng(saves.screen->Pixels());
    if (!png) return Refuse(png.message());
    saves.bytes = std::move(*png);
    return true;
  }
  const ProgramState& state = *saves.state;
  const Shown shown = ShownFigure(state);
  if (shown.figure == 0) return Refuse("no figure is on the screen");
  const Figure& figure = state.catalogue.figures[static_cast<std::size_t>(shown.figure)];
  const int first = kind == 1 ? shown.first : 1;
  const int last = kind == 1 ? shown.last : ShowLastOrder(figure);
  const std::int64_t segments = Segments(figure, first, last);
  // Tested before encoding, so that no long drawing is begun just to be thrown away.
  if (segments == 0 || segments > kMostSegmentsToSave) {
    return Refuse("figure " + std::to_string(shown.figure) + " at orders " + std::to_string(first) + "-" +
                  std::to_string(last) + " takes " + std::to_string(segments) + " segments; the page saves 1 to " +
                  std::to_string(kMostSegmentsToSave));
  }
  if (kind == 1) {
    Checked<Bytes> svg = EncodeSvg(state.catalogue, SvgOptions{shown.figure, first, last, 1});
    if (!svg) return Refuse(svg.message());
    saves.bytes = std::move(*svg);
    return true;
  }
  AnimationOptions options;
  options.figure = shown.figure;
  options.firstOrder = first;
  options.lastOrder = last;
  // The command line's own length for the show's orders.
  options.seconds = std::max(kDefaultAnimationSeconds, ShortestAnimationSeconds(last - first + 1));
  Checked<Bytes> gif = EncodeAnimation(state.catalogue, options);
  if (!gif) return Refuse(gif.message());
  saves.bytes = std::move(*gif);
  return true;
}

}  // namespace

// Keeps addresses, not copies, so a later offer or save sees the program as it is at that moment.
void ServeSavesOf(const ScreenModel& screen, const ProgramState& state) {
  Saves().screen = &screen;
  Saves().state = &state;
}

}  // namespace fractales

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* fractales_save_offer() {
  using namespace fractales;
  PageSaves& saves = Saves();
  const Shown shown = saves.state != nullptr ? ShownFigure(*saves.state) : Shown{};
  const int show =
      shown.figure == 0 ? 0 : ShowLastOrder(saves.state->catalogue.figures[static_cast<std::size_t>(shown.figure)]);
  // The values are integers, so the JSON can be joined by hand with nothing to escape.
  saves.offer = "{\"figure\": " + std::to_string(shown.figure) + ", \"first\": " + std::to_string(shown.first) +
                ", \"last\": " + std::to_string(shown.last) + ", \"show\": " + std::to_string(show) + "}";
  return saves.offer.c_str();
}

EMSCRIPTEN_KEEPALIVE const std::uint8_t* fractales_save(int kind) {
  using namespace fractales;
  // Make takes a kind other than 0 and 1 for the GIF, so the range has to be checked here.
  if (kind < 0 || kind > 2) return nullptr;
  return Make(kind) ? Saves().bytes.data() : nullptr;
}

EMSCRIPTEN_KEEPALIVE int fractales_saved_size() { return static_cast<int>(fractales::Saves().bytes.size()); }

EMSCRIPTEN_KEEPALIVE const char* fractales_save_failure() { return fractales::Saves().failure.c_str(); }

}  // extern "C"
