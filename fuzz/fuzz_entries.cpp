#include "fuzz_entries.h"

#include <algorithm>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <vector>

#include "bounded_keys.h"
#include "cli/render_request.h"
#include "export/animation_gif.h"
#include "export/png_codec.h"
#include "export/svg_writer.h"
#include "export/worksheet.h"
#include "lesson/catalogues/catalogue_completion.h"
#include "lesson/catalogues/catalogue_report.h"
#include "lesson/design/figure_editor.h"
#include "lesson/design/figure_link.h"
#include "lesson/tracing/drawing_bounds.h"
#include "lesson/tracing/traced_figure.h"
#include "lesson/numbers/figure_numbers.h"
#include "lesson/numbers/numbers_table.h"
#include "lesson/tracing/loaded_catalogue.h"
#include "program/catalogue/catalogue_file.h"
#include "program/program_state.h"
#include "scripts/key_script.h"
#include "scripts/scripted_keyboard.h"
#include "program/screens/main_loop.h"

namespace fractales::fuzz {
namespace {

std::string_view Bounded(std::string_view input) { return input.substr(0, std::min(input.size(), kMaxInput)); }

// The input as catalogue lines, labelled 10, 20, ... as the built-in text is.
std::vector<CatalogueLine> SplitLines(std::string_view text) {
  std::vector<CatalogueLine> lines;
  for (;;) {
    const std::size_t end = text.find('\n');
    lines.push_back({static_cast<int>(10 * (lines.size() + 1)), text.substr(0, end)});
    if (end == std::string_view::npos) return lines;
    text.remove_prefix(end + 1);
  }
}

// A fatal stop says one of these, and nothing else, on one line.
std::optional<std::string> CheckStopMessage(const std::string& errors) {
  constexpr std::array kMessages = {"Out of DATA", "Syntax error", "Overflow", "Subscript out of range"};
  if (errors.empty() || errors.find('\n') != errors.size() - 1) return "the stop did not write one line: " + errors;
  for (const char* message : kMessages) {
    if (errors.rfind(std::string("fractales: ") + message + " ", 0) == 0) return std::nullopt;
  }
  return "unexpected stop message: " + errors;
}

// Reads items of the types the bits of `types` give, until the text runs out.
void ReadItems(ProgramState& state, unsigned char types) {
  for (int i = 0; i < 400; ++i) {
    if (types >> (i % 8) & 1) {
      state.reader.ReadSingle();
    } else {
      state.reader.ReadInteger();
    }
  }
}

// The lesson's material of a loaded catalogue, as render --table, --sheet
// and --animate make it with no --orders: the table of every figure is JSON
// with no value that is none, and `figure`'s sheet and animation are
// refused, made, or fail with a message (one figure an input: they are slow).
// Drawings past kMostFuzzedSegments are left out, as they would only be slower.
constexpr std::int64_t kMostFuzzedSegments = 20'000;

// `tabled` the figures whose numbers the table holds: all six, or `figure` alone.
enum class Tabled { kEveryFigure, kTheFigure };

std::optional<std::string> CheckLessonOf(const FigureCatalogue& catalogue, int figure,
                                         Tabled tabled = Tabled::kEveryFigure) {
  std::vector<FigureNumbers> figures;
  for (int number = 1; number <= kFigureCount; ++number) {
    if (tabled == Tabled::kEveryFigure || number == figure) figures.push_back(NumbersOfFigure(catalogue, number));
  }
  const std::string json = NumbersTable(figures, TableFormat::kJson);
  // A value, not a note's words: JSON has no infinity and no NaN.
  for (const char* none : {": inf", ": -inf", ": nan", ": -nan"}) {
    if (json.find(none) != std::string::npos) return std::string("the table's JSON has the value") + (none + 1);
  }
  const Figure& drawn = catalogue.figures[static_cast<std::size_t>(figure)];
  RenderOptions options;
  options.figure = figure;
  options.sheet = "fuzz.svg";
  options.given = {"--sheet", "--figure"};
  const Checked<ExportRequest> sheet = CheckSheetRequest(options, catalogue);
  if (!sheet && sheet.message().empty()) return "a sheet refused with no message";
  std::int64_t segments = 0;
  if (sheet) {
    for (int order = sheet->sheet.firstOrder; order <= sheet->sheet.lastOrder; ++order) {
      segments += std::min(SegmentsPerDrawing(drawn, order), kMostFuzzedSegments + 1);
    }
  }
  if (!sheet || segments > kMostFuzzedSegments) return std::nullopt;
  const Checked<std::vector<std::uint8_t>> page = EncodeWorksheet(catalogue, sheet->sheet);
  if (page ? page->empty() : page.message().empty()) return "a sheet with no bytes and no message";
  options.sheet.reset();
  options.animate = "fuzz.gif";
  options.given = {"--animate", "--figure"};
  const Checked<ExportRequest> animation = CheckAnimationRequest(options, catalogue);
  if (!animation) {
    if (animation.message().empty()) return "an animation refused with no message";
    return std::nullopt;
  }
  const Checked<std::vector<std::uint8_t>> gif = EncodeAnimation(catalogue, animation->animation);
  if (gif ? gif->empty() : gif.message().empty()) return "an animation with no bytes and no message";
  return std::nullopt;
}

// Every encoder on a figure that was accepted: a PNG and an SVG of its
// orders (as many as stay within kMostFuzzedSegments), then the figure's
// table, sheet and animation as CheckLessonOf makes them, of those orders
// only (its orderCount cut to them), so that an input's work is bounded
// however many orders the figure has. Each draws, or is refused with a
// message; no SVG holds a number that is none.
std::optional<std::string> CheckEveryEncoderOf(const FigureCatalogue& catalogue, int figure) {
  const Figure& drawn = catalogue.figures[static_cast<std::size_t>(figure)];
  int last = 0;
  std::int64_t segments = 0;
  while (last < drawn.orderCount && last + 1 < kSideLengthSlots &&
         segments + SegmentsPerDrawing(drawn, last + 1) <= kMostFuzzedSegments) {
    segments += SegmentsPerDrawing(drawn, ++last);
  }
  if (last >= 1) {
    if (const Checked<void> bounded = CheckDrawingBounds(catalogue, figure, 1, last); !bounded) {
      return "an accepted figure reaches too far: " + bounded.message();
    }
    const FigureDrawing drawing = DrawFigureForExport(catalogue, figure, 1, last, KeptWalk::kNo);
    const Checked<Bytes> png = EncodePng(*drawing.pixels);
    if (!png || png->empty()) return "an accepted figure with no PNG";
    const Checked<Bytes> svg = EncodeSvg(catalogue, {figure, 1, last, 1});
    if (!svg) return "an accepted figure's SVG refused: " + svg.message();
    const std::string text(svg->begin(), svg->end());
    for (const char* none : {"nan", "inf"}) {
      if (text.find(none) != std::string::npos) return std::string("the SVG holds ") + none;
    }
  }
  if (last < 1) return std::nullopt;  // order 1 alone is past what one input may draw
  FigureCatalogue bounded = catalogue;
  bounded.figures[static_cast<std::size_t>(figure)].orderCount = static_cast<std::int16_t>(last);
  return CheckLessonOf(bounded, figure, Tabled::kTheFigure);
}

// A catalogue file that was accepted (a link's, a completion's, an
// editor's): it loads with nothing left over, the check passes it, and every
// encoder draws its figure.
std::optional<std::string> CheckAcceptedFile(const std::string& text, int figure, const char* what) {
  const CatalogueFile file("accepted.txt", text);
  const Checked<CatalogueReport> report = CheckCatalogue(file);
  if (!report) return std::string(what) + " that the check refuses: " + report.message();
  const Checked<LoadedCatalogue> load = LoadCatalogueFile(file);
  if (!load) return std::string(what) + " that does not load: " + load.message();
  if (load->itemsLeftOver > 0) return std::string(what) + " with items left over";
  return CheckEveryEncoderOf(load->catalogue, figure);
}

// The segments the fitting of a design traces, in closed form: order k has
// sides * n^(k - 1) of them (n the design's codes), and the orders of up to
// kMostSegmentsToFit segments, kMostOrders at most, are traced to find where
// they reach.
bool FitsWithinBound(const FigureDesign& design, std::int64_t mostSegmentsFitted) {
  const auto n = static_cast<std::int64_t>(design.codes.size());
  std::int64_t order = design.sides, total = 0;
  for (int k = 1; k <= kMostOrders && order <= kMostSegmentsToFit; ++k, order *= n) {
    total += order;
    if (total > mostSegmentsFitted) return false;
  }
  return true;
}

bool OneShortLine(const std::string& line) { return !line.empty() && line.find('\n') == std::string::npos && line.size() < 400; }

}  // namespace

static std::optional<std::string> CheckFigureLink(std::string_view input, std::int64_t mostSegmentsFitted) {
  input = Bounded(input);
  std::string link(input);
  std::optional<std::string> checkedFile;  // the editor's file, once it has passed every check
  // With the first byte's top bit set, the rest is a design rather than a
  // link's text: figure and sides a byte each, the two turns two bytes each,
  // then the codes a byte each; written as its link, so that the fuzzer
  // reaches designs the check digits would otherwise keep it from.
  if (!input.empty() && (static_cast<unsigned char>(input[0]) & 0x80) && input.size() >= 9) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(input[i]); };
    const auto turn = [&](std::size_t i) { return (byte(i) << 8 | byte(i + 1)) % (2 * kLargestTurn + 1) - kLargestTurn; };
    FigureDesign design;
    design.figure = 1 + byte(1) % kFigureCount;
    design.sides = kFewestSides + byte(2) % (kMostSides - kFewestSides + 1);
    design.angle1 = turn(3);
    design.angle3 = turn(5);
    for (std::size_t i = 7; i < input.size() && design.codes.size() < kTurnCodeSlots; ++i) design.codes.push_back(byte(i) % 4);
    if (design.codes.size() < kFewestTurnCodes) return std::nullopt;
    if (!FitsWithinBound(design, mostSegmentsFitted)) return std::nullopt;
    link = "https://school.example/?lang=en&" + std::string(kFigureLinkParameter) + "=" + FigureLinkValue(design) + "#x";
    // The editor's answer for the same design: enabled means drawable.
    const Checked<DesignSummary> summary = SummariseDesign(design, "# fuzz\n");
    if (!summary) return "the editor refused a design the link takes: " + summary.message();
    if (!summary->refusal) {
      if (const auto problem = CheckAcceptedFile(summary->file, design.figure, "an enabled design's file")) return problem;
      checkedFile = summary->file;
    } else if (!OneShortLine(summary->refusal->text)) {
      return "a design refused without one line: " + summary->refusal->text;
    }
  }
  const Checked<FigureDesign> design = ParseFigureLink(link);
  if (!design) {
    if (!OneShortLine(design.message())) return "a link refused without one short line: " + design.message();
    return std::nullopt;
  }
  // The link read back is the link written.
  const Checked<FigureDesign> again = ParseFigureLink(FigureLinkValue(*design));
  if (!again || again->figure != design->figure || again->sides != design->sides || again->angle1 != design->angle1 ||
      again->angle3 != design->angle3 || again->codes != design->codes) {
    return "a link does not read back as the design it holds";
  }
  if (!FitsWithinBound(*design, mostSegmentsFitted)) return std::nullopt;
  const Checked<std::string> text = DesignedCatalogueFile(*design, "# fuzz\n");
  if (!text) {
    if (!OneShortLine(text.message())) return "an undrawable link refused without one line: " + text.message();
    return std::nullopt;
  }
  // The link's file is the editor's where both take the design: checked once.
  if (checkedFile && *text == *checkedFile) return std::nullopt;
  return CheckAcceptedFile(*text, design->figure, "an accepted link's file");
}

std::optional<std::string> CheckFigureLinkInput(std::string_view input) {
  return CheckFigureLink(input, std::numeric_limits<std::int64_t>::max());
}

std::optional<std::string> CheckFigureLinkInputWithinBound(std::string_view input) {
  return CheckFigureLink(input, kMostSegmentsFittedPerInput);
}

std::optional<std::string> CheckCompleteInput(std::string_view input) {
  const CatalogueFile file("fuzz.txt", Bounded(input));
  const Checked<std::string> completed = CompletedCatalogueText(file, "# completed\n");
  if (!completed) {
    if (!OneShortLine(completed.message())) return "a completion refused without one line: " + completed.message();
    return std::nullopt;
  }
  // What a completion writes, completed again, holds the same figures.
  const Checked<std::string> again = CompletedCatalogueText(CatalogueFile("fuzz.txt", *completed), "# completed\n");
  if (!again) return "a completed file that cannot be completed again: " + again.message();
  const Checked<LoadedCatalogue> first = LoadCatalogueFile(CatalogueFile("a.txt", *completed));
  const Checked<LoadedCatalogue> second = LoadCatalogueFile(CatalogueFile("b.txt", *again));
  if (!first || !second) return "a completed file that does not load";
  for (int number = 1; number <= kFigureCount; ++number) {
    if (!(first->catalogue.figures[static_cast<std::size_t>(number)] == second->catalogue.figures[static_cast<std::size_t>(number)])) {
      return "figure " + std::to_string(number) + " completed again comes out otherwise";
    }
  }
  return CheckAcceptedFile(*completed, static_cast<int>(input.size() % kFigureCount) + 1, "a completed file");
}

std::optional<std::string> CheckCatalogueInput(std::string_view input) {
  input = Bounded(input);
  if (input.size() < 2) return std::nullopt;
  const auto mode = static_cast<unsigned char>(input[0]);
  const auto types = static_cast<unsigned char>(input[1]);
  const std::vector<CatalogueLine> lines = SplitLines(input.substr(2));
  ScreenModel screen;
  ScriptedKeyboard keys({}, screen);
  std::ostringstream errors;
  Services services(screen, keys, errors);
  ProgramState state(services, lines);
  try {
    if (mode & 0x80) {
      ReadItems(state, types);
    } else {
      // -1 to 12 figures: past 10 the loader must refuse, not write.
      state.drawing.currentFigure = static_cast<std::int16_t>(mode % 14 - 1);
      LoadCatalogue(state);
    }
  } catch (const ProgramExit& exit) {
    if (exit.status != 1) return "a fatal stop ended with status " + std::to_string(exit.status);
    return CheckStopMessage(errors.str());
  }
  if (!errors.str().empty()) return "wrote an error without stopping: " + errors.str();
  return std::nullopt;
}

std::optional<std::string> CheckCatalogueFileInput(std::string_view input) {
  const CatalogueFile file("fuzz.txt", Bounded(input));
  const Checked<LoadedCatalogue> load = LoadCatalogueFile(file);
  if (load) return CheckLessonOf(load->catalogue, static_cast<int>(input.size() % kFigureCount) + 1);
  const std::string line = load.message();
  constexpr std::array kMessages = {"Out of DATA ", "Syntax error ", "Overflow ", "Subscript out of range ",
                                    "Not a text file ", "fuzz.txt: figure "};
  const bool known = std::any_of(kMessages.begin(), kMessages.end(),
                                 [&](const char* message) { return line.rfind(message, 0) == 0; });
  if (!known || line.find('\n') != std::string::npos || line.find("fuzz.txt") == std::string::npos) {
    return "unexpected stop: " + line;
  }
  return std::nullopt;
}

std::optional<std::string> CheckKeyScriptInput(std::string_view input) {
  const Checked<KeyScript> parsed = ParseKeyScript(input);
  if (!parsed && parsed.message().empty()) return "a script error with no message";
  return std::nullopt;
}

std::optional<std::string> CheckHeadlessInput(std::string_view input) {
  Checked<KeyScript> script = ParseKeyScript(Bounded(input));
  if (!script) return std::nullopt;  // the command line reports these before any run
  ScreenModel screen;
  ScriptedKeyboard scripted(std::move(script).value(), screen);
  BoundedKeys keys(scripted, screen, kMaxDrawLines);
  std::ostringstream errors;
  Services services(screen, keys, errors);
  ProgramState state(services);
  try {
    RunProgram(state);
  } catch (const ProgramExit& exit) {
    if (exit.status != 0) return "the program stopped with status " + std::to_string(exit.status) + ": " + errors.str();
  } catch (const InputExhausted&) {
  } catch (const WorkBudgetSpent&) {
  }
  return std::nullopt;
}

int RunCheck(std::optional<std::string> (*check)(std::string_view), const std::uint8_t* data, std::size_t size) {
  const auto problem = check(std::string_view(reinterpret_cast<const char*>(data), size));
  if (problem) {
    std::fprintf(stderr, "%s\n", problem->c_str());
    std::abort();
  }
  return 0;
}

}  // namespace fractales::fuzz
