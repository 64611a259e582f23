#include "hosts/web/web_editor.h"

#include <emscripten/emscripten.h>

#include <string>
#include <vector>

#include "hosts/web/web_editor_answer.h"

// The design the editor asks about: its figure, sides, two angles, then the
// number of codes and each code (page/editor.js keeps them as whole numbers).
EM_JS(int, EditorRequestNumber, (int which), { return Module.editor.requestNumber(which); });

EM_JS(void, EditorAnswer, (const char* json, const std::uint8_t* rgba, int length), {
  Module.editor.answer(UTF8ToString(json), length > 0 ? HEAPU8.slice(rgba, rgba + length) : null);
});

EM_JS(void, EditorRefusedLink, (const char* line), { Module.editor.refusedLink(UTF8ToString(line)); });

EM_JS(void, EditorOpened, (int figure, int sides, int angle1, int angle3, const char* codes), {
  if (Module.editor) Module.editor.opened(figure, sides, angle1, angle3, UTF8ToString(codes));
});

namespace fractales {
namespace {

FigureDesign RequestedDesign() {
  FigureDesign design;
  design.figure = EditorRequestNumber(0);
  design.sides = EditorRequestNumber(1);
  design.angle1 = EditorRequestNumber(2);
  design.angle3 = EditorRequestNumber(3);
  const int codes = EditorRequestNumber(4);
  for (int i = 0; i < codes && i <= kTurnCodeSlots; ++i) design.codes.push_back(EditorRequestNumber(5 + i));
  return design;
}

}  // namespace

void ShowRefusedLink(const std::string& line) { EditorRefusedLink(line.c_str()); }

void ShowOpenedDesign(const FigureDesign& design) {
  std::string codes;
  for (const int code : design.codes) codes += (codes.empty() ? "" : ",") + std::to_string(code);
  EditorOpened(design.figure, design.sides, design.angle1, design.angle3, codes.c_str());
}

}  // namespace fractales

// Works out the design the editor holds and hands it the answer; the
// program itself goes on as it was, whatever it is doing.
extern "C" EMSCRIPTEN_KEEPALIVE void fractales_editor_update() {
  using namespace fractales;
  const Checked<DesignSummary> summary = SummariseDesign(RequestedDesign(), kPageCatalogueHeader);
  std::vector<std::uint8_t> rgba;
  if (summary && summary->preview) {
    rgba.resize(summary->preview->size() * 4);
    WriteRgba(*summary->preview, rgba.data());
  }
  EditorAnswer(EditorAnswerJson(summary).c_str(), rgba.data(), static_cast<int>(rgba.size()));
}
