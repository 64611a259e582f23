/*
 * Turns the raw options of the render command into checked requests, and holds the table that ties
 * each output format to its encoder. A check refuses options foreign to its mode, then fills in
 * figure, orders and the rest, and TRY hands the first refusal straight back to the caller. An
 * accepted ExportRequest points at a row of kFormats, and that row's encoder reads the one options
 * member its mode filled: drawing, sheet, boxes or animation. Orders have to be settled before
 * segments are summed, because the sum runs over the range stored in the request.
 */
#include "cli/render_request.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iomanip>
#include <limits>
#include <sstream>
#include <utility>
#include <vector>

#include "base/text.h"
#include "export/png_codec.h"
#include "export/sheet_font.h"
#include "lesson/tracing/drawing_bounds.h"
#include "lesson/tracing/loaded_catalogue.h"
#include "lesson/tracing/traced_figure.h"
#include "services/screen_geometry.h"
#include "system/stack_limit.h"

namespace fractales {
namespace {

// Refuses a missing figure. The modes where --figure is optional, or has its own message, test for
// it before calling, so this text is the plain drawing's.
Checked<int> CheckFigure(const std::optional<int>& figure) {
  if (!figure) return Refused("render needs --figure N, --orders A[-B] and --out FILE (or --list, --table, --sheet, --animate)");
  // Its range is checked as the command line is read.
  return *figure;
}

// Accepts 1 <= first <= last <= orderCount. A figure without orders is handled first, as the range
// message would otherwise read "orders 1 to 0". `text` serves just to quote the range in the last
// refusal.
Checked<void> CheckOrderRange(const std::string& text, int first, int last, int figure, int orderCount) {
  if (orderCount < 1) {
    return Refused("figure " + std::to_string(figure) + " has no orders to draw (its orderCount is " +
                   std::to_string(orderCount) + ")");
  }
  // Bounds come before direction: with 6 orders, 9-2 is refused for the 9, while 5-2 gets as far
  // as the backwards message.
  for (const int order : {first, last}) {
    if (order < 1 || order > orderCount) {
      return Refused("figure " + std::to_string(figure) + " has orders 1 to " + std::to_string(orderCount) + ", not " +
                      std::to_string(order));
    }
  }
  if (last < first) {
    return Refused("--orders " + text + " runs backwards: the last order must not be below the first");
  }
  return {};
}

// Works for any request with firstOrder and lastOrder, and writes them once the whole range has
// passed, so a refusal leaves the request as it was. `figure` must already be a valid index into
// catalogue.figures.
template <typename Request>
Checked<void> CheckOrders(const std::optional<std::string>& orders, int figure, const FigureCatalogue& catalogue,
                 Request& request) {
  if (!orders) return Refused("render needs --orders A or A-B, the orders to draw");
  const std::string& text = *orders;
  // The search starts at the second character, so a leading minus is not taken for the separator:
  // "-3" goes whole to WholeNumber, while "1-5" splits into 1 and 5.
  const std::size_t dash = text.find('-', 1);
  const std::optional<int> first = WholeNumber<int>(std::string_view(text).substr(0, dash));
  // A single order is a range of one: "3" gives first 3 and last 3.
  const std::optional<int> last =
      dash == std::string::npos ? first : WholeNumber<int>(std::string_view(text).substr(dash + 1));
  if (!first || !last) return Refused("--orders takes an order or a range, such as 3 or 1-5; not " + Quoted(text));
  TRY(CheckOrderRange(text, *first, *last, figure, catalogue.figures[static_cast<std::size_t>(figure)].orderCount));
  request.firstOrder = *first;
  request.lastOrder = *last;
  return {};
}

// Sums the segments of every order in the range, both ends included, and accepts a total from 1 to
// kMostSegmentsToRender. It reads the orders from the request, so they must be stored and checked
// by then.
template <typename Request>
Checked<void> CheckSegments(const Figure& figure, const Request& request) {
  std::int64_t segments = 0;
  for (int order = request.firstOrder; order <= request.lastOrder; ++order) {
    // The builtin stores the wrapped sum even when it reports overflow, so the total is set to the
    // maximum instead. A later positive count overflows again and is pinned again, which keeps the
    // total above the limit and the drawing refused.
    if (__builtin_add_overflow(segments, SegmentsPerDrawing(figure, order), &segments)) {
      segments = std::numeric_limits<std::int64_t>::max();
    }
  }
  if (segments == 0) {
    return Refused("figure " + std::to_string(request.figure) + " draws nothing at orders " +
                   std::to_string(request.firstOrder) + "-" + std::to_string(request.lastOrder) +
                   " (see fractales catalogue --check)");
  }
  // The limit itself is allowed: 2000000 segments pass, 2000001 do not.
  if (segments <= kMostSegmentsToRender) return {};
  return Refused("figure " + std::to_string(request.figure) + " at orders " + std::to_string(request.firstOrder) +
                  "-" + std::to_string(request.lastOrder) + " takes " + std::to_string(segments) +
                  " segments; render draws at most " + std::to_string(kMostSegmentsToRender));
}

// The bounds are checked before anything is drawn, so a figure refused there costs no drawing and
// its reason goes back through the encoder's result.
Checked<Bytes> EncodePngDrawing(const FigureCatalogue& catalogue, const ExportRequest& request) {
  const SvgOptions& asked = request.drawing;
  TRY(CheckDrawingBounds(catalogue, asked.figure, asked.firstOrder, asked.lastOrder));
  // The PNG needs only the pixels: the walk is not kept.
  const FigureDrawing drawing =
      DrawFigureForExport(catalogue, asked.figure, asked.firstOrder, asked.lastOrder, KeptWalk::kNo);
  return EncodePng(*drawing.pixels, {asked.zoom});
}

// EncodeSvg takes the same SvgOptions that CheckRenderRequest filled, so they are handed on whole.
Checked<Bytes> EncodeSvgDrawing(const FigureCatalogue& catalogue, const ExportRequest& request) {
  return EncodeSvg(catalogue, request.drawing);
}

// fontconfig reads its configuration recursively: enough stack first.
Checked<void> PrepareSheetFont() {
  TRY(EnsureStack(kSheetStackBytes));
  return CheckSheetFont();
}

// The request is const, so its options are copied before the format is set. The format bound to
// the table's row replaces the one stored by CheckSheetRequest; both derive from the same file
// ending.
Checked<Bytes> EncodeSheet(const FigureCatalogue& catalogue, const ExportRequest& request, SheetFormat format) {
  TRY(PrepareSheetFont());
  WorksheetOptions sheet = request.sheet;
  sheet.format = format;
  return EncodeWorksheet(catalogue, sheet);
}

// The counterpart of EncodeSheet for the box-counting sheet: same font preparation, but it reads
// request.boxes, the member that CheckBoxSheetRequest fills.
Checked<Bytes> EncodeBoxesSheet(const FigureCatalogue& catalogue, const ExportRequest& request, SheetFormat format) {
  TRY(PrepareSheetFont());
  BoxSheetOptions boxes = request.boxes;
  boxes.format = format;
  return EncodeBoxSheet(catalogue, boxes);
}

// The encode pointer in kFormats has no parameter for a sheet format, so this function and the
// next three each bind one, giving every sheet row an encoder of the right signature.
Checked<Bytes> EncodePdfBoxSheet(const FigureCatalogue& catalogue, const ExportRequest& request) {
  return EncodeBoxesSheet(catalogue, request, SheetFormat::kPdf);
}

Checked<Bytes> EncodeSvgBoxSheet(const FigureCatalogue& catalogue, const ExportRequest& request) {
  return EncodeBoxesSheet(catalogue, request, SheetFormat::kSvg);
}

Checked<Bytes> EncodePdfSheet(const FigureCatalogue& catalogue, const ExportRequest& request) {
  return EncodeSheet(catalogue, request, SheetFormat::kPdf);
}

Checked<Bytes> EncodeSvgSheet(const FigureCatalogue& catalogue, const ExportRequest& request) {
  return EncodeSheet(catalogue, request, SheetFormat::kSvg);
}

// Adapts EncodeAnimation to the table's signature by picking the animation member out of the
// request.
Checked<Bytes> EncodeGrowth(const FigureCatalogue& catalogue, const ExportRequest& request) {
  return EncodeAnimation(catalogue, request.animation);
}

// The first row of an option is its default, for standard output.
const std::array kFormats = {
    ExportFormat{"--out", "png", true, EncodePngDrawing},
    ExportFormat{"--out", "svg", true, EncodeSvgDrawing},
    ExportFormat{"--sheet", "pdf", false, EncodePdfSheet},
    ExportFormat{"--sheet", "svg", false, EncodeSvgSheet},
    ExportFormat{"--sheet --boxes", "pdf", false, EncodePdfBoxSheet},
    ExportFormat{"--sheet --boxes", "svg", false, EncodeSvgBoxSheet},
    ExportFormat{"--animate", "gif", true, EncodeGrowth},
};

// "png or svg" (`dot`: ".png or .svg"), the endings of an option's files.
std::string FormatNames(std::string_view option, std::string_view dot = "") {
  std::vector<std::string> names;
  for (const ExportFormat& format : kFormats) {
    if (format.option == option) names.push_back(std::string(dot) + std::string(format.extension));
  }
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // The last name is joined with "or", earlier ones with a comma: two names give "png or svg",
    // three would give "a, b or c".
    text += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
  }
  return text;
}

// True for --out and --animate, whose rows set takesZoom. A mode without rows, such as --table,
// gives false, so RefuseOthers turns --zoom away there.
bool TakesZoom(std::string_view option) {
  return std::any_of(kFormats.begin(), kFormats.end(),
                     [option](const ExportFormat& format) { return format.option == option && format.takesZoom; });
}

// The returned pointer is to a row of the constant table, so it stays valid for the whole run and
// two results can be compared by address. The match is case-sensitive: a file name is lowered
// before it gets here, a --format value is not.
const ExportFormat* FormatNamed(std::string_view option, std::string_view name) {
  for (const ExportFormat& format : kFormats) {
    if (format.option == option && format.extension == name) return &format;
  }
  return nullptr;
}

// The row of an option's file by the file name's ending, in any case: a name
// of its own before ".png".
const ExportFormat* FormatOfFileName(std::string_view option, const std::string& path) {
  // The folder part is cut off first, so a dot in it does not count: "out.png/figure" has no
  // ending, although its folder seems to have one.
  const std::size_t slash = path.rfind('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) return nullptr;
  return FormatNamed(option, AsciiLower(name.substr(dot + 1)));
}

// `orStandardOutput` changes just the wording of the refusal. A bare "-" has no ending and is
// refused here, which is what keeps --sheet and --animate from accepting standard output.
Checked<const ExportFormat*> CheckFileName(std::string_view option, const std::string& path,
                                           std::string_view orStandardOutput = "") {
  const ExportFormat* format = FormatOfFileName(option, path);
  if (format == nullptr) {
    return Refused(std::string(option) + " needs a file name ending in " + FormatNames(option, ".") +
                   std::string(orStandardOutput) + ", not " + QuotedPath(path));
  }
  return format;
}

// Settles the row from two sources, the file name and --format. Either one is enough, and when
// both speak they must name the same row. Standard output has no ending, so there --format
// decides, or the default.
Checked<const ExportFormat*> CheckFormat(const std::optional<std::string>& out, const std::optional<std::string>& format) {
  if (!out) return Refused("render needs --out FILE.png, FILE.svg or - for standard output");
  constexpr std::string_view kOrStandardOutput = " (or -)";
  // front() is the default of --out because that option's rows stand first in kFormats; moving
  // another option's row to the top would change what "-" writes.
  if (!format) return *out == "-" ? &kFormats.front() : CheckFileName("--out", *out, kOrStandardOutput);
  const ExportFormat* asked = FormatNamed("--out", *format);
  if (asked == nullptr) return Refused("--format takes " + FormatNames("--out") + ", not " + Quoted(*format));
  // Rows are compared by address: --format svg with a.SVG finds the same row and passes, with
  // a.png another row and is refused. For "-" the name check is skipped.
  if (*out != "-" && TRY(CheckFileName("--out", *out, kOrStandardOutput)) != asked) {
    return Refused("--format " + *format + " does not match the file name " + QuotedPath(*out));
  }
  return asked;
}

// Refuses the options `mode` does not take: those of `allowed`, and --zoom
// where the table's formats of the mode take it.
Checked<void> RefuseOthers(const RenderOptions& options, const std::string& mode,
                           const std::vector<std::string>& allowed, const std::string& modeName) {
  // Stops at the first option that does not belong and names it, so a command line with several
  // wrong ones reports them one at a time.
  for (const std::string& name : options.given) {
    if (name == mode || std::find(allowed.begin(), allowed.end(), name) != allowed.end()) continue;
    if (name == "--zoom" && TakesZoom(mode)) continue;
    return Refused(modeName + " does not take " + name);
  }
  return {};
}

// The usual wording, such as "render --table does not take --paper". Modes needing another name
// call the longer overload themselves.
Checked<void> RefuseOthers(const RenderOptions& options, const std::string& mode,
                           const std::vector<std::string>& allowed) {
  return RefuseOthers(options, mode, allowed, "render " + mode);
}

// request.figure must be set before this call, since both branches look the figure up by it.
template <typename Request>
Checked<void> CheckOrdersOrShow(const RenderOptions& options, const FigureCatalogue& catalogue, Request& request) {
  if (options.orders) return CheckOrders(options.orders, request.figure, catalogue, request);
  // The step-by-step show's orders, which a catalogue file may set past the figure's.
  const Figure& figure = catalogue.figures[static_cast<std::size_t>(request.figure)];
  // The show ends one order past stepLimit: a stepLimit of 4 gives orders 1 to 5. That range goes
  // through the same check as a typed one, so it is refused if the figure has just 4 orders.
  const int last = figure.stepLimit + 1;
  TRY(CheckOrderRange("1-" + std::to_string(last), 1, last, request.figure, figure.orderCount));
  request.firstOrder = 1;
  request.lastOrder = last;
  return {};
}

// No --format means text. `mode` only completes the message, so that the table and the dimension
// can share this check.
Checked<TableFormat> CheckTableFormat(const std::optional<std::string>& format, const char* mode = "--table") {
  if (!format || *format == "text") return TableFormat::kText;
  if (*format == "csv") return TableFormat::kCsv;
  if (*format == "json") return TableFormat::kJson;
  return Refused(std::string("--format takes text, csv or json with ") + mode + ", not " + Quoted(*format));
}

// Six hexadecimal digits, with or without a leading #.
Checked<std::uint32_t> CheckBackground(const std::string& text) {
  // "#ff8000" and "ff8000" give the same digits. A lone "#" leaves none and fails the length test.
  const std::string digits = !text.empty() && text[0] == '#' ? text.substr(1) : text;
  std::uint32_t colour = 0;
  const bool hex = digits.size() == 6 && std::all_of(digits.begin(), digits.end(), [](char c) {
                     return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
                   });
  if (!hex) return Refused("--background takes a colour as six hexadecimal digits such as ffffff, not " + Quoted(text));
  for (const char c : digits) {
    // In ASCII the digits sort below the letters, and | 0x20 lowers a capital: 'F' becomes 'f',
    // which gives 5 + 10 = 15. Other characters were refused above.
    const int digit = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
    colour = colour << 4 | static_cast<std::uint32_t>(digit);
  }
  // The low byte is set to FF for full opacity, the layout DimensionRequest documents: "ff8000"
  // becomes 0xff8000ff.
  return colour << 8 | 0xFF;
}

// Case is ignored, so A4 and Letter pass too, unlike the values of --blank and --format, which
// must match exactly.
Checked<Paper> CheckPaper(const std::optional<std::string>& paper) {
  if (!paper || AsciiLower(*paper) == "a4") return Paper::kA4;
  if (AsciiLower(*paper) == "letter") return Paper::kLetter;
  return Refused("--paper takes a4 or letter, not " + Quoted(*paper));
}

Checked<BlankSheet> CheckBlank(const std::optional<std::string>& blank) {
  if (!blank) return BlankSheet::kNone;
  if (*blank == "first") return BlankSheet::kFirstOrder;
  if (*blank == "lengths") return BlankSheet::kLengths;
  return Refused("--blank takes first or lengths, not " + Quoted(*blank));
}

Checked<double> CheckSeconds(const std::optional<double>& seconds, int orderCount) {
  // The default length is stretched when there are too many orders to fit in it, so leaving out
  // --seconds cannot produce a value the range below would refuse as too short.
  if (!seconds) return std::max(kDefaultAnimationSeconds, ShortestAnimationSeconds(orderCount));
  const double shortest = ShortestAnimationSeconds(orderCount);
  // The isfinite test is needed for NaN: both comparisons are false for it, and without the test
  // it would be accepted.
  if (!std::isfinite(*seconds) || *seconds < shortest || *seconds > kLongestAnimationSeconds) {
    std::ostringstream reason;
    // The number as typed, not in an exponent's form.
    reason << std::setprecision(10) << "--seconds takes " << shortest << " to " << kLongestAnimationSeconds << " for " << orderCount
           << (orderCount == 1 ? " order" : " orders") << ", not " << *seconds;
    return Refused(reason.str());
  }
  return *seconds;
}

// An animation has an upper zoom limit of its own, so the value is checked again here although the
// command line's reading has already checked it.
Checked<int> CheckAnimationZoom(int zoom) {
  if (zoom < 1 || zoom > kLargestAnimationZoom) {
    return Refused("--zoom takes 1 to " + std::to_string(kLargestAnimationZoom) + " with --animate, not " +
                    std::to_string(zoom));
  }
  return zoom;
}

}  // namespace

Checked<void> CheckListRequest(const RenderOptions& options) {
  for (const std::string& name : options.given) {
    if (name != "--list") return Refused("render --list takes no other option, not " + name);
  }
  return {};
}

// Without --figure the request's figure stays empty, which RunTable reads as every figure.
Checked<TableRequest> CheckTableRequest(const RenderOptions& options) {
  TRY(RefuseOthers(options, "--table", {"--figure", "--format"}));
  TableRequest request;
  if (options.figure) request.figure = TRY(CheckFigure(options.figure));
  request.format = TRY(CheckTableFormat(options.format));
  // options.language holds a value even when no language was asked for, so languageGiven decides.
  // Left empty, the table keeps its English words and key headings.
  if (options.languageGiven) request.language = options.language;
  return request;
}

// Two exclusive forms share this request. With --image the figure options are refused and the
// function returns early; without it --background is refused, as it is missing from the second
// list.
Checked<DimensionRequest> CheckDimensionRequest(const RenderOptions& options, const FigureCatalogue& catalogue) {
  DimensionRequest request;
  request.format = TRY(CheckTableFormat(options.format, "--dimension"));
  if (options.languageGiven) request.language = options.language;
  if (options.image) {
    TRY(RefuseOthers(options, "--dimension", {"--image", "--background", "--format"}, "render --dimension --image"));
    if (options.image->empty()) return Refused("--image takes a PNG file, not an empty name");
    request.image = *options.image;
    if (options.background) request.background = TRY(CheckBackground(*options.background));
    return request;
  }
  TRY(RefuseOthers(options, "--dimension", {"--figure", "--orders", "--format"}));
  // A range is checked against the orderCount of one figure, so it has no meaning for all of them.
  // This refusal also guarantees that request.figure is set where it is dereferenced below.
  if (options.orders && !options.figure) return Refused("render --dimension --orders needs --figure N");
  if (options.figure) request.figure = TRY(CheckFigure(options.figure));
  if (options.orders) {
    // CheckOrders writes to fields named firstOrder and lastOrder, while DimensionRequest keeps an
    // optional pair. This local struct receives the two numbers before they are packed.
    struct {
      int figure = 0, firstOrder = 0, lastOrder = 0;
    } orders;
    orders.figure = *request.figure;
    TRY(CheckOrders(options.orders, orders.figure, catalogue, orders));
    request.orders = std::pair{orders.firstOrder, orders.lastOrder};
  }
  return request;
}

namespace {

// What --sheet and --animate check alike: the options the mode takes, its
// file's format by the name, the figure, and its orders (by default the
// step-by-step show's), whose segments are checked last.
template <typename FigureOptions, typename ModeChecks>
Checked<ExportRequest> CheckFigureFile(const RenderOptions& options, const FigureCatalogue& catalogue,
                                       const std::string& mode, const std::vector<std::string>& allowed,
                                       const std::string& out, FigureOptions ExportRequest::*figureOptions,
                                       ModeChecks modeChecks) {
  TRY(RefuseOthers(options, mode, allowed));
  ExportRequest request;
  request.out = out;
  request.format = TRY(CheckFileName(mode, request.out));
  if (!options.figure) return Refused("render " + mode + " needs --figure N");
  // The member pointer picks sheet, boxes or animation. It is bound by reference, so what the
  // following checks write lands in the request that is returned.
  FigureOptions& figure = request.*figureOptions;
  figure.figure = TRY(CheckFigure(options.figure));
  TRY(CheckOrdersOrShow(options, catalogue, figure));
  // The mode's own checks stand between orders and segments on purpose: the animation's need the
  // order range to judge its seconds, and the box sheet's narrow the range, so that orders 1-6 are
  // charged just for order 6.
  TRY(modeChecks(request, figure));
  TRY(CheckSegments(catalogue.figures[static_cast<std::size_t>(figure.figure)], figure));
  return request;
}

}  // namespace

// options.sheet must be set, as RunRenderCommand tests before calling.
Checked<ExportRequest> CheckSheetRequest(const RenderOptions& options, const FigureCatalogue& catalogue) {
  return CheckFigureFile(options, catalogue, "--sheet", {"--figure", "--orders", "--paper", "--blank"}, *options.sheet,
                         &ExportRequest::sheet, [&options](const ExportRequest& request, WorksheetOptions& sheet) -> Checked<void> {
                           // The --sheet rows have two endings, pdf and svg, so whatever is not
                           // svg is a PDF. A third row would need its own case here.
                           sheet.format = request.format->extension == "svg" ? SheetFormat::kSvg : SheetFormat::kPdf;
                           sheet.paper = TRY(CheckPaper(options.paper));
                           sheet.language = options.language;
                           sheet.blank = TRY(CheckBlank(options.blank));
                           return {};
                         });
}

// Its mode name is the pair "--sheet --boxes", which selects the right rows of kFormats but equals
// no single option, so both options must also stand in the allowed list.
Checked<ExportRequest> CheckBoxSheetRequest(const RenderOptions& options, const FigureCatalogue& catalogue) {
  if (!options.sheet) return Refused("render --boxes goes with --sheet FILE.pdf or FILE.svg");
  return CheckFigureFile(options, catalogue, "--sheet --boxes",
                         {"--sheet", "--boxes", "--figure", "--orders", "--paper", "--blank"}, *options.sheet,
                         &ExportRequest::boxes, [&options](const ExportRequest& request, BoxSheetOptions& boxes) -> Checked<void> {
                           boxes.format = request.format->extension == "svg" ? SheetFormat::kSvg : SheetFormat::kPdf;
                           boxes.paper = TRY(CheckPaper(options.paper));
                           boxes.language = options.language;
                           // One blank sheet: it has no numbers to keep.
                           if (options.blank && *options.blank != "first") {
                             return Refused("--blank takes no value with --boxes, not " + Quoted(*options.blank));
                           }
                           // For this sheet blank is a plain yes or no: the presence of --blank
                           // sets it, whichever accepted form it had.
                           boxes.blank = options.blank.has_value();
                           // Only the last order is drawn and counted.
                           boxes.firstOrder = boxes.lastOrder;
                           return {};
                         });
}

// options.animate must be set by the caller. Unlike the sheets, this mode accepts --zoom without
// listing it, through its row's takesZoom.
Checked<ExportRequest> CheckAnimationRequest(const RenderOptions& options, const FigureCatalogue& catalogue) {
  return CheckFigureFile(options, catalogue, "--animate", {"--figure", "--orders", "--seconds", "--captions"},
                         *options.animate, &ExportRequest::animation,
                         [&options](const ExportRequest&, AnimationOptions& animation) -> Checked<void> {
                           // Both ends count: orders 1 to 5 make 5 orders, the number the shortest
                           // length depends on.
                           animation.seconds =
                               TRY(CheckSeconds(options.seconds, animation.lastOrder - animation.firstOrder + 1));
                           animation.zoom = TRY(CheckAnimationZoom(options.zoom));
                           // The captions' language doubles as their switch: without --captions
                           // the member keeps its default.
                           if (options.captions) animation.captions = options.language;
                           return {};
                         });
}

// Kept apart from CheckFigureFile because a drawing may go to standard output, takes --format, and
// has no default orders: leaving out --orders is refused here.
Checked<ExportRequest> CheckRenderRequest(const RenderOptions& options, const FigureCatalogue& catalogue) {
  TRY(RefuseOthers(options, "--out", {"--figure", "--orders", "--format"}, "a drawing (--out)"));
  ExportRequest request;
  SvgOptions& drawing = request.drawing;
  drawing.figure = TRY(CheckFigure(options.figure));
  TRY(CheckOrders(options.orders, drawing.figure, catalogue, drawing));
  TRY(CheckSegments(catalogue.figures[static_cast<std::size_t>(drawing.figure)], drawing));
  request.format = TRY(CheckFormat(options.out, options.format));
  // CheckFormat has refused a missing --out by now, so this dereference must stay after it.
  request.out = *options.out;
  drawing.zoom = options.zoom;  // checked as the command line is read
  return request;
}

// The span views the constant table itself, so it stays valid for the whole run and its rows are
// the very ones requests point at.
std::span<const ExportFormat> ExportFormats() { return kFormats; }

}  // namespace fractales
