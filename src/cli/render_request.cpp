#include "cli/render_request.h"

#include "base/text.h"

namespace fractales {
namespace {

// Thrown inside this file only, to give up on the first bad option.
struct BadOption {
  std::string reason;
};

int CheckFigure(const std::optional<int>& figure) {
  // Its range is checked as the command line is read.
  if (!figure) throw BadOption{"render needs --figure N, --orders A[-B] and --out FILE (or --list)"};
  return *figure;
}

void CheckOrderRange(const std::string& text, int first, int last, int figure, int orderCount) {
  for (const int order : {first, last}) {
    if (order < 1 || order > orderCount) {
      throw BadOption{"figure " + std::to_string(figure) + " has orders 1 to " + std::to_string(orderCount) + ", not " +
                      std::to_string(order)};
    }
  }
  if (last < first) {
    throw BadOption{"--orders " + text + " runs backwards: the last order must not be below the first"};
  }
}

void CheckOrders(const std::optional<std::string>& orders, int figure, const FigureCatalogue& catalogue,
                 RenderRequest& request) {
  if (!orders) throw BadOption{"render needs --orders A or A-B, the orders to draw"};
  const std::string& text = *orders;
  const std::size_t dash = text.find('-', 1);
  const std::optional<int> first = WholeNumber<int>(std::string_view(text).substr(0, dash));
  const std::optional<int> last =
      dash == std::string::npos ? first : WholeNumber<int>(std::string_view(text).substr(dash + 1));
  if (!first || !last) throw BadOption{"--orders takes an order or a range, such as 3 or 1-5; not " + Quoted(text)};
  CheckOrderRange(text, *first, *last, figure, catalogue.figures[static_cast<std::size_t>(figure)].orderCount);
  request.firstOrder = *first;
  request.lastOrder = *last;
}

std::optional<ExportFormat> FormatOfName(const std::string& name) {
  if (name == "png") return ExportFormat::kPng;
  if (name == "svg") return ExportFormat::kSvg;
  return std::nullopt;
}

ExportFormat FormatOfFileName(const std::string& out) {
  const std::size_t dot = out.rfind('.');
  const std::size_t slash = out.rfind('/');
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  const std::optional<ExportFormat> format = hasExtension ? FormatOfName(AsciiLower(out.substr(dot + 1))) : std::nullopt;
  if (!format) throw BadOption{"--out needs a file name ending in .png or .svg (or -), not " + Quoted(out)};
  return *format;
}

ExportFormat CheckFormat(const std::optional<std::string>& out, const std::optional<std::string>& format) {
  if (!out) throw BadOption{"render needs --out FILE.png, FILE.svg or - for standard output"};
  if (!format) return *out == "-" ? ExportFormat::kPng : FormatOfFileName(*out);
  const std::optional<ExportFormat> asked = FormatOfName(*format);
  if (!asked) throw BadOption{"--format takes png or svg, not " + Quoted(*format)};
  if (*out != "-" && FormatOfFileName(*out) != *asked) {
    throw BadOption{"--format " + *format + " does not match the file name " + Quoted(*out)};
  }
  return *asked;
}

}  // namespace

CheckedRenderRequest CheckRenderRequest(const RenderOptions& options, const FigureCatalogue& catalogue) {
  try {
    RenderRequest request;
    request.figure = CheckFigure(options.figure);
    CheckOrders(options.orders, request.figure, catalogue, request);
    request.format = CheckFormat(options.out, options.format);
    request.out = *options.out;
    request.zoom = options.zoom;  // checked as the command line is read
    return {request, {}};
  } catch (const BadOption& bad) {
    return {std::nullopt, bad.reason};
  }
}

}  // namespace fractales
