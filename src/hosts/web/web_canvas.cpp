#include "hosts/web/web_canvas.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "frontend/projector_view.h"
#include "hosts/web/web_screen_label.h"
#include "hosts/web/web_editor_answer.h"
#include "services/readable_text.h"

// The page's side of these lives in web/page.js, reached as Module.page (main.js).
// `x`, `y`, `changedWidth`, `changedHeight`: the rectangle of the screen
// that changed since the last painting.
EM_JS(void, PaintCanvas, (const std::uint8_t* rgba, const std::uint8_t* shown, int width, int height, int x, int y,
                          int changedWidth, int changedHeight), {
  const size = width * height * 4;
  Module.page.paint(HEAPU8.subarray(rgba, rgba + size), shown ? HEAPU8.subarray(shown, shown + size) : null,
                    width, height, { x, y, width: changedWidth, height: changedHeight });
});
EM_JS(void, SetCanvasFit, (int scale, int whole), { Module.stage.setFit(scale, whole !== 0); });
EM_JS(void, ToggleCanvasFullscreen, (), { Module.page.toggleFullscreen(); });
EM_JS(void, SaveCanvas, (), { Module.page.saveScreen(); });
EM_JS(void, ShowPageMessage, (const char* text), { Module.page.showMessage(UTF8ToString(text)); });
EM_JS(void, ShowPageNumbers, (int figure, int order, int highest), {
  Module.page.showNumbers(figure, order, highest);
});
EM_JS(void, DescribePageScreen, (const char* text, const char* label, const char* screen, int previous, int next), {
  Module.page.describeScreen(UTF8ToString(text), UTF8ToString(label), UTF8ToString(screen),
                                      { previous, next });
});
EM_JS(void, ShowPageEnded, (), { Module.page.showEnded(); });
EM_JS(void, TellPageStarted, (), { Module.page.started(); });
EM_JS(void, ShowPageProjector, (int on), { Module.page.showProjector(on !== 0); });

namespace fractales {
namespace {

EM_BOOL PresentOnFrame(double /*time*/, void* canvas) {
  static_cast<WebCanvas*>(canvas)->PresentIfChanged();
  return EM_TRUE;
}

WebCanvas* projectedCanvas = nullptr;

}  // namespace

void WebCanvas::ShowForProjector(bool projector) {
  projectedCanvas = this;
  projector_ = projector;
  presentedGeneration_.reset();  // painted again, the same screen in the other look
  rgba_.Forget();
  ShowPageProjector(projector ? 1 : 0);
}

WebCanvas::WebCanvas(const ScreenModel& screen)
    : screen_(screen) {}

void WebCanvas::StartPresenting() {
  TellPageStarted();
  PresentIfChanged();
  emscripten_request_animation_frame_loop(PresentOnFrame, this);
}

// The canvas always gets the program's own screen; a projector's picture,
// when asked for, is what the page shows instead. Only what changed is
// converted and painted, and nothing when the pixels are those painted last.
void WebCanvas::PresentIfChanged() {
  if (presentedGeneration_ == screen_.Generation()) return;
  presentedGeneration_ = screen_.Generation();
  if (const std::optional<PixelRect> changed = rgba_.Update(screen_.Pixels())) {
    if (projector_) {
      projectorRgba_.resize(static_cast<std::size_t>(kScreenWidth * kScreenHeight * 4));
      WriteRgba(ProjectorPixels(screen_.Pixels()), projectorRgba_.data(), ProjectorPalette());
    }
    PaintCanvas(rgba_.Rgba(), projector_ ? projectorRgba_.data() : nullptr, kScreenWidth, kScreenHeight, changed->x,
                changed->y, changed->width, changed->height);
  }
  DescribeIfChanged();
  ShowNumbersIfChanged();
}

void WebCanvas::ShowNumbersIfChanged() {
  if (state_ == nullptr) return;
  const std::pair<int, int> shown{state_->drawing.currentFigure, OrderOnScreen(*state_)};
  if (numbersShown_ == shown) return;
  numbersShown_ = shown;
  ShowPageNumbers(shown.first, shown.second, state_->CurrentFigure().orderCount);
}

void WebCanvas::DescribeIfChanged() {
  std::string text = ReadableText(screen_);
  if (described_ && text == describedText_) return;
  described_ = true;
  describedText_ = std::move(text);
  const int figure = state_ != nullptr ? state_->drawing.currentFigure : 0;
  const Language language = state_ != nullptr ? state_->language : Language::kSpanish;
  const SeenScreen seen = SeeScreen(describedText_, language);
  seen_ = seen;
  OrderSteps steps;
  if (state_ != nullptr) {
    // At the browser's question the last order drawn was the show's last.
    const int last = seen.screen == ProgramScreen::kOrder ? seen.order : OrderOnScreen(*state_);
    steps = StepsFromOrder(seen.screen, last, state_->CurrentFigure().orderCount);
  }
  DescribePageScreen(describedText_.c_str(), ScreenLabel(describedText_, figure, language).c_str(),
                     std::string(ScreenKindName(seen.screen)).c_str(), steps.previous, steps.next);
}

}  // namespace fractales

// The page's #projector and Ctrl+F10: 1 on, 0 off.
extern "C" EMSCRIPTEN_KEEPALIVE void fractales_set_projector(int on) {
  if (fractales::projectedCanvas != nullptr) fractales::projectedCanvas->ShowForProjector(on != 0);
}

// The keys that bring a new page back to this screen, kept by the page's
// language switch across its reload.
extern "C" EMSCRIPTEN_KEEPALIVE const char* fractales_returning_keys() {
  static std::string keys;
  keys = fractales::projectedCanvas != nullptr ? fractales::projectedCanvas->ReturningKeys() : std::string();
  return keys.c_str();
}

namespace fractales {

void WebCanvas::SetFit(std::optional<int> scale, Fit fit) { SetCanvasFit(scale.value_or(0), fit == Fit::kWhole ? 1 : 0); }
void WebCanvas::ToggleFullscreen() { ToggleCanvasFullscreen(); }
void WebCanvas::SaveScreen() { SaveCanvas(); }
void WebCanvas::ShowMessage(const char* utf8) { ShowPageMessage(utf8); }

std::string WebCanvas::ReturningKeys() const {
  if (state_ == nullptr) return {};
  const int order = seen_.screen == ProgramScreen::kOrder ? seen_.order : OrderOnScreen(*state_);
  return fractales::ReturningKeys(seen_.screen, state_->drawing.currentFigure, order,
                                  state_->CurrentFigure().stepLimit + 1);
}

void WebCanvas::ShowEnded() {
  PresentIfChanged();
  ShowPageEnded();
}

}  // namespace fractales
