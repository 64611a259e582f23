#pragma once
// The options of an interactive run, one table for every host: the window's
// command line reads them as --NAME VALUE, the page's address as ?NAME=VALUE,
// and both refuse a bad value with the same sentence, which names the option
// as its host spells it:
//
//   --fit round   ->  --fit takes fill or whole, not 'round'
//   ?fit=round    ->  fit takes fill or whole, not 'round'
//
// A host adds a row's option to its own parser and hands every value it is
// given to ReadInteractiveOption.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/checked.h"
#include "frontend/pacer.h"
#include "frontend/window_layout.h"
#include "program/language.h"

namespace fractales {

struct InteractiveOptions {
  SegmentsPerSecond pace = kDefaultPace;
  std::optional<int> scale;  // whole factor; default: the largest that fits
  Fit fit = Fit::kFill;      // as large as fits at 4:3, or by whole factors
  bool projector = false;    // heavier lines and lighter dark colours on the display
  std::optional<Language> language;  // the screens'; default: the host's (Spanish, or the page's switch)
};

// What bounds a host's options: the largest whole factor it shows the
// screen at (the window's by the largest picture a graphics card shows, the
// page's by its canvas).
struct OptionBounds {
  int largestScale = 1;
};

struct InteractiveOption {
  std::string_view name;          // "speed": --speed on the command line, ?speed= on the page
  std::string_view valueName;     // "N|max", as the command line's help shows it
  std::string_view defaultValue;  // "5000", the value when it is not given
  std::string_view help;          // the command line's help, its default named
  // A switch on the command line (--projector), a value on the page (1 or 0).
  bool commandLineSwitch = false;
  // What the option takes, as its message words it: "fill or whole".
  std::string (*takes)(const OptionBounds& bounds) = nullptr;
  // Stores `value` in `options`; false for a value the option does not take.
  bool (*read)(std::string_view value, const OptionBounds& bounds, InteractiveOptions& options) = nullptr;
};

// Every interactive option: speed, scale, fit, projector, lang.
std::span<const InteractiveOption> InteractiveOptionTable();
// The row of `name` ("fit"), or none.
const InteractiveOption* FindInteractiveOption(std::string_view name);

// Reads one value into `options`. `value` is the value to read (none when
// the host could not make it out, as a broken %XX in an address), `given`
// the value as the user wrote it, echoed in the message, and `spelled` the
// option's name as its host spells it ("--fit", "fit").
Checked<void> ReadInteractiveOption(const InteractiveOption& option, std::optional<std::string_view> value,
                                    std::string_view given, std::string_view spelled, const OptionBounds& bounds,
                                    InteractiveOptions& options);

}  // namespace fractales
