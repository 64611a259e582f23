#include "hosts/web/web_canvas.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "hosts/web/web_screen_label.h"
#include "hosts/web/web_editor_answer.h"
#include "services/readable_text.h"

// The page's side of these lives in web/page.js, as window.fractalesPage.
EM_JS(void, PaintCanvas, (const std::uint8_t* rgba, int width, int height),
      { window.fractalesPage.paint(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height); });
EM_JS(void, SetCanvasScale, (int scale), { window.fractalesPage.setScale(scale); });
EM_JS(void, ToggleCanvasFullscreen, (), { window.fractalesPage.toggleFullscreen(); });
EM_JS(void, SaveCanvas, (), { window.fractalesPage.saveScreen(); });
EM_JS(void, ShowPageMessage, (const char* text), { window.fractalesPage.showMessage(UTF8ToString(text)); });
EM_JS(void, ShowPageNumbers, (int figure, int order), { window.fractalesPage.showNumbers(figure, order); });
EM_JS(void, DescribePageScreen, (const char* text, const char* label),
      { window.fractalesPage.describeScreen(UTF8ToString(text), UTF8ToString(label)); });
EM_JS(void, ShowPageEnded, (), { window.fractalesPage.showEnded(); });

namespace fractales {
namespace {

EM_BOOL PresentOnFrame(double /*time*/, void* canvas) {
  static_cast<WebCanvas*>(canvas)->PresentIfChanged();
  return EM_TRUE;
}

}  // namespace

WebCanvas::WebCanvas(const ScreenModel& screen)
    : screen_(screen), rgba_(static_cast<std::size_t>(kScreenWidth * kScreenHeight * 4)) {}

void WebCanvas::StartPresenting() {
  PresentIfChanged();
  emscripten_request_animation_frame_loop(PresentOnFrame, this);
}

void WebCanvas::PresentIfChanged() {
  if (presentedGeneration_ == screen_.Generation()) return;
  presentedGeneration_ = screen_.Generation();
  WriteRgba(screen_.Pixels(), rgba_.data());
  PaintCanvas(rgba_.data(), kScreenWidth, kScreenHeight);
  DescribeIfChanged();
  ShowNumbersIfChanged();
}

void WebCanvas::ShowNumbersIfChanged() {
  if (state_ == nullptr) return;
  const std::pair<int, int> shown{state_->drawing.currentFigure, OrderOnScreen(*state_)};
  if (numbersShown_ == shown) return;
  numbersShown_ = shown;
  ShowPageNumbers(shown.first, shown.second);
}

void WebCanvas::DescribeIfChanged() {
  std::string text = ReadableText(screen_);
  if (described_ && text == describedText_) return;
  described_ = true;
  describedText_ = std::move(text);
  const int figure = state_ != nullptr ? state_->drawing.currentFigure : 0;
  const Language language = state_ != nullptr ? state_->language : Language::kSpanish;
  DescribePageScreen(describedText_.c_str(), ScreenLabel(describedText_, figure, language).c_str());
}

void WebCanvas::SetScale(std::optional<int> scale) { SetCanvasScale(scale.value_or(0)); }
void WebCanvas::ToggleFullscreen() { ToggleCanvasFullscreen(); }
void WebCanvas::SaveScreen() { SaveCanvas(); }
void WebCanvas::ShowMessage(const char* utf8) { ShowPageMessage(utf8); }

void WebCanvas::ShowEnded() {
  PresentIfChanged();
  ShowPageEnded();
}

}  // namespace fractales
