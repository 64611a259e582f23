#include "hosts/web/web_options.h"

#include "base/text.h"
#include "frontend/interactive_options.h"
#include "frontend/window_layout.h"

namespace fractales {
namespace {

// The page's canvas keeps its 640x480 store and the browser enlarges it, so
// no graphics card's picture bounds it as it bounds the window: the page
// takes factors up to 16 (10240 device pixels across, beyond any browser
// window).
constexpr int kLargestCanvasSide = 10240;
constexpr int kLargestScale = LargestScaleWithin(kLargestCanvasSide);

// A file of the page's own folder: no folder, no parent, no scheme or drive.
bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name.find_first_of("/\\:") != std::string_view::npos || name.find("..") != std::string_view::npos) {
    return false;
  }
  for (const char c : name) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  }
  return true;
}

// The page's bounds on its options.
constexpr OptionBounds kPageBounds{kLargestScale};

// Applies one name=value pair: `value` as the address has it (for the
// messages), `decoded` as its %XX and '+' stand for (none for a broken %).
Checked<void> Apply(std::string_view name, std::string_view value, const std::optional<std::string>& decoded,
                    WebOptions& options) {
  if (const InteractiveOption* row = FindInteractiveOption(name)) {
    const std::optional<std::string_view> text =
        decoded ? std::optional<std::string_view>(*decoded) : std::nullopt;
    TRY(ReadInteractiveOption(*row, text, value, name, kPageBounds, options));
    if (name == "projector") options.projectorAsked = true;
    return {};
  }
  if (name == "catalogue") {
    if (!decoded || !IsPlainFileName(*decoded)) {
      return Refused("catalogue takes the name of a file in the page's own folder, with no '/', '\\', ':' or '..', not " +
                     Quoted(value));
    }
    options.catalogue = *decoded;
  } else if (name == "figure") {
    // Whether the link holds a figure is the link's own reader's to say: the
    // page hands it the whole address (ParseFigureLink).
    options.figureLink = decoded.value_or(std::string(value));
  }
  return {};
}

}  // namespace

// Each pair in turn, so that a parameter given twice takes its last value.
Checked<WebOptions> ParseWebOptions(std::string_view query) {
  if (query.starts_with('?')) query.remove_prefix(1);
  WebOptions options;
  while (!query.empty()) {
    const std::size_t end = query.find('&');
    const std::string_view pair = query.substr(0, end);
    query = end == std::string_view::npos ? std::string_view{} : query.substr(end + 1);
    const std::size_t equals = pair.find('=');
    const std::string_view name = pair.substr(0, equals);
    const std::string_view value = equals == std::string_view::npos ? std::string_view{} : pair.substr(equals + 1);
    TRY(Apply(name, value, PercentDecoded(value), options));
  }
  if (options.catalogue && options.figureLink) return Refused("the address takes ?catalogue= or ?figure=, not both");
  return options;
}

}  // namespace fractales
