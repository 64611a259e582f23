/*
 * Holds the table of options and, for each row, the pair of functions it points to: one reads a
 * value, the other words what is accepted. A host finds a row by name and passes it to
 * ReadInteractiveOption, which runs the reader and builds the refusal from the wording. The
 * readers write to the options only on success, so a refused value leaves the earlier one in
 * place. A change to what a reader accepts needs the same change in its wording.
 */
#include "frontend/interactive_options.h"

#include <array>

#include "base/text.h"

namespace fractales {
namespace {

std::string PaceTakes(const OptionBounds&) {
  return "segments per second from 1 to " + std::to_string(kHighestPace) + " or max";
}

bool ReadPace(std::string_view value, const OptionBounds&, InteractiveOptions& options) {
  const std::optional<SegmentsPerSecond> pace = ParsePace(value);
  // The test is on the optional, not on the number: "max" is read as kNoPace, which is 0 and still
  // a good value.
  if (pace) options.pace = *pace;
  return pace.has_value();
}

std::string ScaleTakes(const OptionBounds& bounds) {
  return "a whole factor from 1 to " + std::to_string(bounds.largestScale);
}

bool ReadScale(std::string_view value, const OptionBounds& bounds, InteractiveOptions& options) {
  const std::optional<long> scale = WholeNumber<long>(value);
  // The range is checked while the number is still a long, so one too large for an int is refused
  // before it is narrowed. With a largest scale of 4, "4" is stored, while "0" and "5" are
  // refused.
  if (!scale || *scale < 1 || *scale > bounds.largestScale) return false;
  options.scale = static_cast<int>(*scale);
  return true;
}

std::string FitTakes(const OptionBounds&) { return "fill or whole"; }

bool ReadFit(std::string_view value, const OptionBounds&, InteractiveOptions& options) {
  const std::optional<Fit> fit = ParseFit(value);
  if (fit) options.fit = *fit;
  return fit.has_value();
}

std::string ProjectorTakes(const OptionBounds&) { return "1 (on) or 0 (off)"; }

bool ReadProjector(std::string_view value, const OptionBounds&, InteractiveOptions& options) {
  if (value != "0" && value != "1") return false;
  options.projector = value == "1";
  return true;
}

std::string LanguageTakes(const OptionBounds&) { return LanguageChoices(); }

bool ReadLanguage(std::string_view value, const OptionBounds&, InteractiveOptions& options) {
  const std::optional<Language> language = LanguageOfCode(value);
  if (language) options.language = *language;
  return language.has_value();
}

// The default column is text and sets nothing here; the values in force come from the initialisers
// of InteractiveOptions, so the two must be changed together.
const std::array kTable = {
    InteractiveOption{"speed", "N|max", "5000", "Pace in segments per second, or max (default 5000)", false,
                      PaceTakes, ReadPace},
    InteractiveOption{"scale", "N", "", "Window scale, a whole factor; by default the largest that fits", false,
                      ScaleTakes, ReadScale},
    InteractiveOption{"fit", "fill|whole", "fill",
                      "fill (default): the screen as large as the window allows, sharp; whole: by whole factors only",
                      false, FitTakes, ReadFit},
    InteractiveOption{"projector", "", "0",
                      "For a projector: lines twice as heavy, no colour darker than 3:1 against black", true,
                      ProjectorTakes, ReadProjector},
    InteractiveOption{"lang", "CODE", "es", "The language of the screens and the worksheet", false, LanguageTakes,
                      ReadLanguage},
};

}  // namespace

std::span<const InteractiveOption> InteractiveOptionTable() { return kTable; }

// The name must match exactly, without dashes. The pointer leads into the static table, so it
// stays valid and is not the caller's to free.
const InteractiveOption* FindInteractiveOption(std::string_view name) {
  for (const InteractiveOption& option : kTable) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

Checked<void> ReadInteractiveOption(const InteractiveOption& option, std::optional<std::string_view> value,
                                    std::string_view given, std::string_view spelled, const OptionBounds& bounds,
                                    InteractiveOptions& options) {
  // A missing value is refused before the reader runs, since there is nothing to hand it. The
  // message quotes `given`, which is there even then.
  if (!value || !option.read(*value, bounds, options)) {
    return Refused(std::string(spelled) + " takes " + option.takes(bounds) + ", not " + Quoted(given));
  }
  return {};
}

}  // namespace fractales
