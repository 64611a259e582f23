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

std::string Prefix(int figure, const std::string& field, const std::string& value) {
  return "figure " + std::to_string(figure) + ", " + field + " " + value + ": ";
}

std::string Number(double value) {
  std::ostringstream out;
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

void CheckModelTurns(int number, const Figure& figure, std::vector<std::string>& warnings) {
  long sum = 0;
  for (int i = 1; i < figure.segmentCount; ++i) sum += TurnAngle(figure, figure.turnCodes[static_cast<std::size_t>(i)]);
  if (sum != 0) {
    warnings.push_back(Prefix(number, "turnCodes", TurnCodeList(figure)) + "the turns after the first add up to " +
                       std::to_string(sum) + ", not 0, so each copy of the base model turns the rest of the drawing");
  }
}

// n passes that each turn by a close the polygon when n a is a whole number
// of turns and a itself is not.
void CheckPassesClose(int number, const Figure& figure, std::vector<std::string>& warnings) {
  if (figure.segmentCount < 1) return;
  const long passes = figure.repeatLimit + 1L;
  const long corner = TurnAngle(figure, figure.turnCodes[0]);
  if (passes >= 1 && (passes * corner) % 360 == 0 && corner % 360 != 0) return;
  warnings.push_back(Prefix(number, "repeatLimit", std::to_string(figure.repeatLimit)) + std::to_string(passes) +
                     " passes of the first turn (turn code " + std::to_string(figure.turnCodes[0]) + ", angle " +
                     std::to_string(corner) + ") turn " + std::to_string(passes * corner) +
                     " degrees in all, so the passes do not close the polygon");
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
  static const FigureCatalogue builtIn = BuiltInCatalogue().catalogue;
  for (const DeliberateLength& deliberate : kDeliberateLengths) {
    if (deliberate.figure == number && deliberate.order == order &&
        figure == builtIn.figures[static_cast<std::size_t>(number)]) {
      return true;
    }
  }
  return false;
}

// A span this close to 1 is 1: the cosines of whole degrees round a little.
constexpr double kSpanTolerance = 1e-9;

void CheckSideLengths(int number, const Figure& figure, std::vector<std::string>& warnings) {
  if (figure.orderCount < 2 || figure.segmentCount < 1) return;
  const double span = BaseModelSpan(figure);
  if (span < 1e-6) {
    warnings.push_back(Prefix(number, "turnCodes", TurnCodeList(figure)) +
                       "the base model ends where it starts, so it has no span to divide the side lengths by");
    return;
  }
  // A span of 1 or less leaves nothing to measure a dimension by, and the
  // copies of the base model are no smaller than the side they replace.
  if (span <= 1 + kSpanTolerance) {
    const std::string apart = Number(span);
    warnings.push_back(Prefix(number, "turnCodes", TurnCodeList(figure)) + "the base model's ends are " + apart +
                       (apart == "1" ? " segment" : " segments") + " apart: its orders do not shrink");
  }
  for (int order = 2; order <= figure.orderCount && order < kSideLengthSlots; ++order) {
    const double previous = figure.sideLengths[static_cast<std::size_t>(order - 1)];
    const double length = figure.sideLengths[static_cast<std::size_t>(order)];
    const double expected = previous / span;
    if (std::abs(length - expected) <= kSideLengthTolerance * std::abs(expected) && length > 0) continue;
    if (IsDeliberate(number, figure, order)) continue;
    warnings.push_back(Prefix(number, "sideLengths[" + std::to_string(order) + "]", Number(length)) +
                       "far from sideLengths[" + std::to_string(order - 1) + "] / span = " + Number(previous) +
                       " / " + Number(span) + " = " + Number(expected));
  }
}

void CheckShowLength(int number, const Figure& figure, std::vector<std::string>& warnings) {
  const int lastShown = figure.stepLimit + 1;
  if (lastShown > figure.orderCount) {
    warnings.push_back(Prefix(number, "stepLimit", std::to_string(figure.stepLimit)) +
                       "the step-by-step show draws orders 1 to " + std::to_string(lastShown) +
                       ", beyond the orders the order browser allows (orderCount " +
                       std::to_string(figure.orderCount) + ")");
  }
  // The order browser takes one key, so one digit.
  if (figure.orderCount > 9) {
    warnings.push_back(Prefix(number, "orderCount", std::to_string(figure.orderCount)) +
                       "the order browser reads one digit, so it can ask for orders 1 to 9 only");
  }
}

// The box around every point the turtle reaches.
class ReachWatcher final : public TraceObserver {
 public:
  void Start(float x, float y) { low_x = high_x = x, low_y = high_y = y; }

  void OrderStarted(int /*order*/, const Turtle& /*turtle*/) override {}
  void SegmentDrawn(const Turtle& turtle) override {
    low_x = std::min(low_x, turtle.x), high_x = std::max(high_x, turtle.x);
    low_y = std::min(low_y, turtle.y), high_y = std::max(high_y, turtle.y);
  }

  bool OffScreen() const {
    // The pixel a point lights is its rounded position.
    return low_x < -0.5f || low_y < -0.5f || high_x >= kScreenWidth - 0.5f || high_y >= kScreenHeight - 0.5f;
  }
  std::string Reach() const {
    return "x " + Number(low_x) + " to " + Number(high_x) + ", y " + Number(low_y) + " to " + Number(high_y);
  }

  float low_x = 0, high_x = 0, low_y = 0, high_y = 0;
};

struct MeasuringProgram {
  explicit MeasuringProgram(const FigureCatalogue& catalogue) : program(ProgramWithCatalogue(catalogue)), state(program->state) {
    state.traceObserver = &watcher;
  }
  std::unique_ptr<UnattendedProgram> program;
  ProgramState& state;
  ReachWatcher watcher;
};

bool Measurable(const Figure& figure, int order) {
  return order >= 1 && order < kSideLengthSlots && SegmentsPerDrawing(figure, order) <= kMostSegmentsToMeasure;
}

void CheckFullSizeReach(MeasuringProgram& program, int number, const Figure& figure,
                        std::vector<std::string>& warnings) {
  for (int order = 1; order <= figure.orderCount; ++order) {
    if (!Measurable(figure, order)) break;
    program.watcher.Start(figure.startX, figure.startY);
    TraceFullSize(program.state, number, order, order);
    if (!program.watcher.OffScreen()) continue;
    warnings.push_back(Prefix(number, "startX,startY", std::to_string(figure.startX) + "," +
                                                           std::to_string(figure.startY)) +
                       "order " + std::to_string(order) + " reaches " + program.watcher.Reach() +
                       ", partly off the 640 x 480 screen");
    return;
  }
}

void CheckThumbnailReach(MeasuringProgram& program, int number, const Figure& figure,
                         std::vector<std::string>& warnings) {
  const int order = OrderOfDepth(figure.thumbDepth);
  if (!Measurable(figure, order)) return;
  ProgramState& state = program.state;
  state.drawing.degreeFactor = kDegreeFactor;
  state.drawing.drawScale = kThumbnailScale;
  state.drawing.currentFigure = static_cast<std::int16_t>(number);
  state.turtle.x = figure.thumbX;
  state.turtle.y = figure.thumbY;
  state.drawing.firstDepth = state.drawing.lastDepth = figure.thumbDepth;
  program.watcher.Start(figure.thumbX, figure.thumbY);
  TraceFigure(state);
  const std::string prefix =
      Prefix(number, "thumbX,thumbY", std::to_string(figure.thumbX) + "," + std::to_string(figure.thumbY)) +
      "the gallery's thumbnail (order " + std::to_string(order) + ") reaches " + program.watcher.Reach();
  if (program.watcher.OffScreen()) {
    warnings.push_back(prefix + ", partly off the 640 x 480 screen");
    return;
  }
  const Reach cell = GalleryCellInside(number);
  const ReachWatcher& seen = program.watcher;
  if (Reach{seen.low_x, seen.low_y, seen.high_x, seen.high_y}.Within(cell)) return;
  warnings.push_back(prefix + ", out of its gallery cell (x " + Number(cell.left) + " to " + Number(cell.right) +
                     ", y " + Number(cell.top) + " to " + Number(cell.bottom) + ")");
}

}  // namespace

std::vector<std::string> CatalogueWarnings(const LoadedCatalogue& load) {
  std::vector<std::string> warnings;
  const auto program = std::make_unique<MeasuringProgram>(load.catalogue);
  for (int number = 1; number <= kFigureCount; ++number) {
    const Figure& figure = load.catalogue.figures[static_cast<std::size_t>(number)];
    const std::vector<std::string> undrawable = UndrawableValues(number, figure);
    warnings.insert(warnings.end(), undrawable.begin(), undrawable.end());
    CheckModelTurns(number, figure, warnings);
    CheckShowLength(number, figure, warnings);
    // Of a figure with nothing to draw, nothing more can be said.
    if (!HasSomethingToDraw(figure)) continue;
    // One side cannot close, which UndrawableValues says already.
    if (figure.repeatLimit >= 1) CheckPassesClose(number, figure, warnings);
    CheckSideLengths(number, figure, warnings);
    // What may reach too far is not traced to say where it reaches.
    if (const Checked<void> bounded = CheckDrawingBounds(figure, number, 1, figure.orderCount); !bounded) {
      warnings.push_back(bounded.message());
      continue;
    }
    CheckFullSizeReach(*program, number, figure, warnings);
    CheckThumbnailReach(*program, number, figure, warnings);
  }
  if (load.itemsLeftOver > 0) {
    warnings.push_back("after figure 6, left-over items " + std::to_string(load.itemsLeftOver) + ": from " +
                       load.leftOverPlace.substr(load.leftOverPlace.starts_with("in ") ? 3 : 0) +
                       " on, nothing is read after the sixth figure");
  }
  return warnings;
}

std::string WarningsJson(const std::vector<std::string>& warnings) {
  std::string json = "[";
  for (const std::string& warning : warnings) json += (json.size() > 1 ? ", " : "") + JsonQuoted(warning);
  return json + "]";
}

}  // namespace fractales
