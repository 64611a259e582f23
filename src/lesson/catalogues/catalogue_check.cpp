/*
 * Finds what a loaded catalogue would draw badly and says so in sentences of the chosen language,
 * leaving the catalogue unchanged. CatalogueWarnings takes the figures in turn and runs the checks
 * on their plain values first. Only a figure whose drawings stay within the bounds is then traced,
 * in an unattended program whose observer records the box the turtle reaches. The checks append to
 * one shared list, so the warnings come out by figure and, within a figure, in the order of the
 * calls.
 */
#include "lesson/catalogues/catalogue_check.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <memory>
#include <numbers>
#include <sstream>

#include "base/text.h"
#include "lesson/catalogues/drawable_values.h"
#include "lesson/design/figure_design.h"
#include "lesson/design/figure_reach.h"
#include "lesson/tracing/drawing_bounds.h"
#include "lesson/tracing/unattended_program.h"
#include "program/drawing/drawing_state.h"
#include "program/drawing/full_size_trace.h"
#include "program/drawing/tracer.h"
#include "program/drawing/turtle.h"
#include "services/screen_geometry.h"

namespace fractales {
namespace {

// The one way to the language's texts here. A result may itself fill a blank of another text, as
// Warning does with its `text`.
std::string Said(Language language, std::string_view key, std::initializer_list<Blank> blanks = {}) {
  return FilledIn(TextOf(language, key), blanks);
}

// "figure N, FIELD VALUE: what happens", its words the language's.
std::string Warning(Language language, int figure, const std::string& field, const std::string& value,
                    const std::string& text) {
  return Said(language, "check.figure",
              {{"figure", std::to_string(figure)}, {"field", field}, {"value", value}, {"text", text}});
}

// As the drawings' bounds write a length: three figures.
std::string Short(double value) {
  std::ostringstream out;
  // Significant figures, not decimals: 1234.5 comes out as 1.23e+03.
  out << std::setprecision(3) << value;
  return out.str();
}

std::string Number(double value) {
  std::ostringstream out;
  // Four significant figures with trailing zeros dropped, so 0.41421 becomes 0.4142 and 0.99999
  // becomes 1. CheckSideLengths relies on that "1" to choose its sentence.
  out << std::setprecision(4) << value;
  return out.str();
}

std::string TurnCodeList(const Figure& figure) {
  std::string list;
  for (int i = 0; i < figure.segmentCount; ++i) {
    if (i > 0) list += ",";
    list += std::to_string(figure.turnCodes[static_cast<std::size_t>(i)]);
  }
  return list;
}

void CheckModelTurns(int number, const Figure& figure, Language language, std::vector<std::string>& warnings) {
  long sum = 0;
  // Starts at 1 because code 0 is the turn between passes, which CheckPassesClose deals with. The
  // inner turns should cancel, so that the model ends in the direction it began: 60, -120 and 60
  // add up to 0.
  for (int i = 1; i < figure.segmentCount; ++i) sum += TurnAngle(figure, figure.turnCodes[static_cast<std::size_t>(i)]);
  if (sum != 0) {
    warnings.push_back(Warning(language, number, "turnCodes", TurnCodeList(figure),
                               Said(language, "check.turns-sum", {{"sum", std::to_string(sum)}})));
  }
}

// n passes that each turn by a close the polygon when n a is a whole number
// of turns and a itself is not.
void CheckPassesClose(int number, const Figure& figure, Language language, std::vector<std::string>& warnings) {
  if (figure.segmentCount < 1) return;
  // A repeatLimit of 2 means three passes; with a corner of 120 degrees they turn 360 and close.
  const long passes = figure.repeatLimit + 1L;
  const long corner = TurnAngle(figure, figure.turnCodes[0]);
  // A corner that is itself a multiple of 360 would pass the first test, yet its passes would run
  // on in one direction, hence the second test.
  if (passes >= 1 && (passes * corner) % 360 == 0 && corner % 360 != 0) return;
  warnings.push_back(Warning(language, number, "repeatLimit", std::to_string(figure.repeatLimit),
                             Said(language, "check.passes",
                                  {{"passes", std::to_string(passes)},
                                   {"code", std::to_string(figure.turnCodes[0])},
                                   {"angle", std::to_string(corner)},
                                   {"total", std::to_string(passes * corner)}})));
}

// Side lengths the built-in figures hold against the span on purpose: figure
// 4's order 6 is 0.5, not about 0.41, so that order comes out a fifth larger.
// Accepted while the figure is the built-in one.
struct DeliberateLength {
  int figure;
  int order;
};
constexpr DeliberateLength kDeliberateLengths[] = {{4, 6}};

bool IsDeliberate(int number, const Figure& figure, int order) {
  // Loaded once, at the first call, and kept for later comparisons.
  static const FigureCatalogue builtIn = BuiltInCatalogue().catalogue;
  for (const DeliberateLength& deliberate : kDeliberateLengths) {
    // The whole figure is compared, so changing one value of figure 4 ends the exemption and its
    // order 6 is judged like the rest.
    if (deliberate.figure == number && deliberate.order == order &&
        figure == builtIn.figures[static_cast<std::size_t>(number)]) {
      return true;
    }
  }
  return false;
}

// A span this close to 1 is 1: the cosines of whole degrees round a little.
constexpr double kSpanTolerance = 1e-9;

void CheckSideLengths(int number, const Figure& figure, Language language, std::vector<std::string>& warnings) {
  // With one order there is no ratio between lengths to check, and without segments there is no
  // base model to span.
  if (figure.orderCount < 2 || figure.segmentCount < 1) return;
  const double span = BaseModelSpan(figure);
  // Stops here because the lengths below are divided by the span, and a span near 0 would make the
  // expected values meaningless.
  if (span < 1e-6) {
    warnings.push_back(Warning(language, number, "turnCodes", TurnCodeList(figure), Said(language, "check.no-span")));
    return;
  }
  // A span of 1 or less leaves nothing to measure a dimension by, and the
  // copies of the base model are no smaller than the side they replace.
  if (span <= 1 + kSpanTolerance) {
    // The choice goes by the printed text, so that a span shown as 1 gets the sentence for exactly
    // 1. The length checks still follow, as the span can be divided by.
    const std::string apart = Number(span);
    warnings.push_back(Warning(language, number, "turnCodes", TurnCodeList(figure),
                               apart == "1" ? Said(language, "check.span-one")
                                            : Said(language, "check.span", {{"span", apart}})));
  }
  // A length is compared with the one written before it, not with an ideal series. With span 3 and
  // a previous length of 81, 27 is expected. One odd length can thus bring a warning for itself
  // and for the next order, but not for those after.
  for (int order = 2; order <= figure.orderCount && order < kSideLengthSlots; ++order) {
    const double previous = figure.sideLengths[static_cast<std::size_t>(order - 1)];
    const double length = figure.sideLengths[static_cast<std::size_t>(order)];
    const double expected = previous / span;
    // The tolerance is a share of the expected length, so small sides are judged as strictly as
    // large ones. The test for a positive length is needed because a previous length of 0 makes 0
    // the expected value, which would otherwise pass.
    if (std::abs(length - expected) <= kSideLengthTolerance * std::abs(expected) && length > 0) continue;
    if (IsDeliberate(number, figure, order)) continue;
    warnings.push_back(Warning(language, number, "sideLengths[" + std::to_string(order) + "]", Number(length),
                               Said(language, "check.far-length",
                                    {{"before", std::to_string(order - 1)},
                                     {"previous", Number(previous)},
                                     {"span", Number(span)},
                                     {"expected", Number(expected)}})));
  }
}

void CheckShowLength(int number, const Figure& figure, Language language, std::vector<std::string>& warnings) {
  // A stepLimit of 5 shows orders up to 6, so a figure with five orders gets the warning.
  const int lastShown = figure.stepLimit + 1;
  if (lastShown > figure.orderCount) {
    warnings.push_back(Warning(language, number, "stepLimit", std::to_string(figure.stepLimit),
                               Said(language, "check.show-beyond",
                                    {{"last", std::to_string(lastShown)}, {"count", std::to_string(figure.orderCount)}})));
  }
  // The order browser takes one key, so one digit.
  if (figure.orderCount > 9) {
    warnings.push_back(Warning(language, number, "orderCount", std::to_string(figure.orderCount),
                               Said(language, "check.one-digit")));
  }
}

// The box around every point the turtle reaches.
class ReachWatcher final : public TraceObserver {
 public:
  // Must be called before each trace: it drops the last trace's box and counts the starting point,
  // which would otherwise be missed if no segment ended there.
  void Start(float x, float y) { low_x = high_x = x, low_y = high_y = y; }

  void OrderStarted(int /*order*/, const Turtle& /*turtle*/) override {}
  // Taking the turtle's position is enough, because a straight segment reaches no farther than its
  // ends.
  void SegmentDrawn(const Turtle& turtle) override {
    low_x = std::min(low_x, turtle.x), high_x = std::max(high_x, turtle.x);
    low_y = std::min(low_y, turtle.y), high_y = std::max(high_y, turtle.y);
  }

  // On a screen 640 wide, x = -0.4 still lights pixel 0, while 639.5 rounds to 640 and is off.
  bool OffScreen() const {
    // The pixel a point lights is its rounded position.
    return low_x < -0.5f || low_y < -0.5f || high_x >= kScreenWidth - 0.5f || high_y >= kScreenHeight - 0.5f;
  }
  std::string Reach(Language language) const {
    return Said(language, "check.reach",
                {{"left", Number(low_x)}, {"right", Number(high_x)}, {"top", Number(low_y)}, {"bottom", Number(high_y)}});
  }

  // Screen y grows downwards, so low_y is the top edge and high_y the bottom, as Reach reports
  // them.
  float low_x = 0, high_x = 0, low_y = 0, high_y = 0;
};

struct MeasuringProgram {
  // The state is read through `program`, so `program` must stay declared before `state`: members
  // are initialised in the order of their declaration.
  explicit MeasuringProgram(const FigureCatalogue& catalogue) : program(ProgramWithCatalogue(catalogue)), state(program->state) {
    // The program keeps the watcher's address, so this object has to stay where it was built;
    // CatalogueWarnings holds it on the heap.
    state.traceObserver = &watcher;
  }
  std::unique_ptr<UnattendedProgram> program;
  ProgramState& state;
  ReachWatcher watcher;
};

bool Measurable(const Figure& figure, int order) {
  // The order is checked first, so a number outside the side length table never reaches the
  // segment count. The segment limit keeps a check from tracing very long drawings.
  return order >= 1 && order < kSideLengthSlots && SegmentsPerDrawing(figure, order) <= kMostSegmentsToMeasure;
}

void CheckFullSizeReach(MeasuringProgram& program, int number, const Figure& figure, Language language,
                        std::vector<std::string>& warnings) {
  for (int order = 1; order <= figure.orderCount; ++order) {
    // The first order too long to trace ends the search, and the orders after it go unmeasured.
    if (!Measurable(figure, order)) break;
    program.watcher.Start(figure.startX, figure.startY);
    // The same order as first and last, so that the box belongs to this order alone.
    TraceFullSize(program.state, number, order, order);
    if (!program.watcher.OffScreen()) continue;
    warnings.push_back(Warning(language, number, "startX,startY",
                               std::to_string(figure.startX) + "," + std::to_string(figure.startY),
                               Said(language, "check.off-screen",
                                    {{"order", std::to_string(order)}, {"reach", program.watcher.Reach(language)}})));
    // One warning per figure: it names the lowest order that leaves the screen, and higher ones
    // are not reported.
    return;
  }
}

void CheckThumbnailReach(MeasuringProgram& program, int number, const Figure& figure, Language language,
                         std::vector<std::string>& warnings) {
  const int order = OrderOfDepth(figure.thumbDepth);
  if (!Measurable(figure, order)) return;
  ProgramState& state = program.state;
  // Sets by hand what the trace needs, because the full-size check before it used the same state
  // and left its own scale, position and depths there. Equal first and last depths trace a single
  // order. The watcher starts at the thumbnail's own point, not the full-size one.
  state.drawing.degreeFactor = kDegreeFactor;
  state.drawing.drawScale = kThumbnailScale;
  state.drawing.currentFigure = static_cast<std::int16_t>(number);
  state.turtle.x = figure.thumbX;
  state.turtle.y = figure.thumbY;
  state.drawing.firstDepth = state.drawing.lastDepth = figure.thumbDepth;
  program.watcher.Start(figure.thumbX, figure.thumbY);
  TraceFigure(state);
  const auto warning = [&](const std::string& text) {
    warnings.push_back(Warning(language, number, "thumbX,thumbY",
                               std::to_string(figure.thumbX) + "," + std::to_string(figure.thumbY), text));
  };
  const std::string reach = program.watcher.Reach(language);
  // Leaving the screen is the graver case and is told alone; a thumbnail that stays on the screen
  // is then held against its gallery cell. A figure thus gets at most one thumbnail warning.
  if (program.watcher.OffScreen()) {
    warning(Said(language, "check.thumbnail-off-screen", {{"order", std::to_string(order)}, {"reach", reach}}));
    return;
  }
  const Reach cell = GalleryCellInside(number);
  const ReachWatcher& seen = program.watcher;
  if (Reach{seen.low_x, seen.low_y, seen.high_x, seen.high_y}.Within(cell)) return;
  const std::string inside = Said(language, "check.reach",
                                  {{"left", Number(cell.left)}, {"right", Number(cell.right)},
                                   {"top", Number(cell.top)}, {"bottom", Number(cell.bottom)}});
  warning(Said(language, "check.thumbnail-out", {{"order", std::to_string(order)}, {"reach", reach}, {"cell", inside}}));
}

// Why the figure may not be traced, as the drawings' bounds refuse it: the
// first order that may reach too far.
std::string TooFar(int number, const Figure& figure, Language language) {
  // Goes through the orders again to name the first one past the bound, in the language's own
  // words.
  for (int order = 1; order <= figure.orderCount && order < kSideLengthSlots; ++order) {
    if (SegmentsPerDrawing(figure, order) == 0) continue;
    const double reach = FarthestReach(figure, order);
    // Written as "within the bound, go on", so that a reach that is not a number, which fails the
    // comparison, is reported too.
    if (reach <= kFarthestPoint) continue;
    const float side = figure.sideLengths[static_cast<std::size_t>(order)];
    const std::string field = "sideLengths[" + std::to_string(order) + "]";
    // An infinite side has no useful digits to show, so words take its place.
    const std::string value = std::isfinite(side) ? Short(side) : Said(language, "check.too-large");
    // A finite side can still give a reach that overflows, so the reach has its own test besides
    // the side's.
    if (!std::isfinite(reach)) {
      return Warning(language, number, field, value, Said(language, "check.no-finite-length", {{"order", std::to_string(order)}}));
    }
    return Warning(language, number, field, value,
                   Said(language, "check.too-far",
                        {{"order", std::to_string(order)}, {"reach", Short(reach)}, {"farthest", Short(kFarthestPoint)}}));
  }
  // Empty when no order goes past the bound; CatalogueWarnings then falls back on the message of
  // CheckDrawingBounds.
  return {};
}

// The loader's place of the first item left over ("in mine.txt, line 80,
// item 3", "in line 80, item 3") in the language's words.
std::string LeftOverPlace(const std::string& place, Language language) {
  // Searched from the end, so that "line " inside a file's name is not taken for the line number.
  const std::size_t line = place.rfind("line "), item = place.rfind(", item ");
  // A place written in another form is passed on as it stands.
  if (line == std::string::npos || item == std::string::npos || item < line) return place;
  const std::string lineNumber = place.substr(line + 5, item - line - 5);
  const std::string itemNumber = place.substr(item + 7);
  const std::size_t file = place.starts_with("in ") ? 3 : 0;
  if (line >= file + 2 && place.compare(line - 2, 2, ", ") == 0) {
    return Said(language, "check.place-in-file",
                {{"file", place.substr(file, line - 2 - file)}, {"line", lineNumber}, {"item", itemNumber}});
  }
  return Said(language, "check.place", {{"line", lineNumber}, {"item", itemNumber}});
}

}  // namespace

std::vector<std::string> CatalogueWarnings(const LoadedCatalogue& load, Language language) {
  std::vector<std::string> warnings;
  // One program serves all the figures, so the tracing checks set their own start and must not
  // count on what the last one left.
  const auto program = std::make_unique<MeasuringProgram>(load.catalogue);
  for (int number = 1; number <= kFigureCount; ++number) {
    const Figure& figure = load.catalogue.figures[static_cast<std::size_t>(number)];
    // Put first, so that values that cannot be drawn are read before what follows from them.
    const std::vector<std::string> undrawable = UndrawableValues(number, figure, language);
    warnings.insert(warnings.end(), undrawable.begin(), undrawable.end());
    CheckModelTurns(number, figure, language, warnings);
    CheckShowLength(number, figure, language, warnings);
    // Of a figure with nothing to draw, nothing more can be said.
    if (!HasSomethingToDraw(figure)) continue;
    // One side cannot close, which UndrawableValues says already.
    if (figure.repeatLimit >= 1) CheckPassesClose(number, figure, language, warnings);
    CheckSideLengths(number, figure, language, warnings);
    // What may reach too far is not traced to say where it reaches.
    if (const Checked<void> bounded = CheckDrawingBounds(figure, number, 1, figure.orderCount); !bounded) {
      const std::string tooFar = TooFar(number, figure, language);
      // The figure always gets a warning here, since the traces that might have explained it are
      // skipped.
      warnings.push_back(tooFar.empty() ? bounded.message() : tooFar);
      continue;
    }
    CheckFullSizeReach(*program, number, figure, language, warnings);
    CheckThumbnailReach(*program, number, figure, language, warnings);
  }
  // Belongs to the file and not to a figure, so it comes once, after the figures' warnings.
  if (load.itemsLeftOver > 0) {
    warnings.push_back(Said(language, "check.left-over",
                            {{"count", std::to_string(load.itemsLeftOver)},
                             {"place", LeftOverPlace(load.leftOverPlace, language)}}));
  }
  return warnings;
}

std::string WarningsJson(const std::vector<std::string>& warnings) {
  std::string json = "[";
  // A size above 1 means an entry already follows the bracket, so a comma is due; an empty list
  // gives "[]".
  for (const std::string& warning : warnings) json += (json.size() > 1 ? ", " : "") + JsonQuoted(warning);
  return json + "]";
}

}  // namespace fractales
