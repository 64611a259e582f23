#include "hosts/web/web_options.h"

#include "base/text.h"

namespace fractales {
namespace {

constexpr int kLargestScale = 16;

// Applies one name=value pair; returns an error line, or nothing.
std::string Apply(std::string_view name, std::string_view value, WebOptions& options) {
  if (name == "speed") {
    const auto pace = ParsePace(value);
    if (!pace) return "speed takes a whole number of segments per second >= 1, or max; not " + Quoted(value);
    options.pace = *pace;
  } else if (name == "scale") {
    const auto scale = WholeNumber<long>(value);
    if (!scale || *scale < 1 || *scale > kLargestScale) {
      return "scale takes a whole factor from 1 to " + std::to_string(kLargestScale) + "; not " + Quoted(value);
    }
    options.scale = static_cast<int>(*scale);
  }
  return {};
}

}  // namespace

WebOptionsResult ParseWebOptions(std::string_view query) {
  if (query.starts_with('?')) query.remove_prefix(1);
  WebOptions options;
  while (!query.empty()) {
    const std::size_t end = query.find('&');
    const std::string_view pair = query.substr(0, end);
    query = end == std::string_view::npos ? std::string_view{} : query.substr(end + 1);
    const std::size_t equals = pair.find('=');
    const std::string_view name = pair.substr(0, equals);
    const std::string_view value = equals == std::string_view::npos ? std::string_view{} : pair.substr(equals + 1);
    if (std::string error = Apply(name, value, options); !error.empty()) return {std::nullopt, error};
  }
  return {options, {}};
}

}  // namespace fractales
