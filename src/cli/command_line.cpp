/*
 * Turns the arguments into one CommandLine, a one-line refusal, or nothing once help or the
 * version is printed. ParseCommandLine declares the options on a CLI11 app and two subcommands,
 * with helpers that bind them to fields of that CommandLine. During the parse the bound functions
 * note the first bad value instead of throwing, so it has to be looked at however the parse ends.
 * Only then is the mode settled, and options that the mode would ignore are refused. The bindings
 * hold references, so the CommandLine and the noted failure must stay in place until the parse is
 * over.
 */
#include "cli/command_line.h"

#include <CLI/CLI.hpp>
#include <iostream>

#include "base/text.h"
#include "cli/render_request.h"
#include "frontend/interactive_options.h"
#include "frontend/pacer.h"
#include "frontend/window_layout.h"
#include "services/screen_geometry.h"
#include "system/documents.h"

namespace fractales {
namespace {

constexpr const char* kDescription =
    "fractales: how six self-similar curves (snowflakes and square islands) grow, order after order.\n"
    "With no options it opens the program in a window, as it always was.";

// The first value out of its option's range, as one line that names both:
// CLI11 calls the options' functions while it reads the command line, and
// this one is told before anything CLI11 finds afterwards.
using FirstBadValue = std::optional<Failure>;

// Failures after the first are dropped, so a command line with two bad values is refused with one
// line, about the one met first.
void Keep(FirstBadValue& first, Failure failure) {
  if (!first) first = std::move(failure);
}

void Keep(FirstBadValue& first, std::string line) { Keep(first, Refused(std::move(line))); }

// The largest window and the largest zoom of an export: a factor beyond it
// makes a picture wider than any display or graphics card shows (25).
constexpr int kLargestScale = LargestScaleWithin(kLargestPictureSide);

// A whole number from `lowest` to `highest` into `target` (an int or an
// optional one); anything else gets one short line naming the option and its range.
template <typename Target>
CLI::Option* AddWholeNumberOption(CLI::App& app, FirstBadValue& bad, const std::string& name, Target& target,
                                  int lowest, int highest, const std::string& what, const std::string& help) {
  // The same words serve each refusal of this option: --zoom 30 gives "--zoom takes a whole factor
  // from 1 to 25, not" and then the quoted value.
  const std::string range = what + " from " + std::to_string(lowest) + " to " + std::to_string(highest);
  // The function runs during the parse, after this call has returned. So the name and the range
  // are copied into it, while `target` and `bad` are references that must outlive the parse.
  return app.add_option_function<std::string>(
      name,
      [&target, &bad, name, range, lowest, highest](const std::string& value) {
        // Empty when the text is not a whole number, so that is tested before the bounds. A
        // refused value leaves `target` as it was.
        const std::optional<int> number = WholeNumber<int>(value);
        if (!number || *number < lowest || *number > highest) {
          Keep(bad, name + " takes " + range + ", not " + Quoted(value));
          return;
        }
        target = *number;
      },
      help + " (" + std::to_string(lowest) + " to " + std::to_string(highest) + ")");
}

// The flags and texts go straight into `options` as typed; --seconds is the one converted here.
void AddLessonOptions(CLI::App& render, FirstBadValue& bad, RenderOptions& options) {
  render.add_flag("--table", options.table,
                  "The numbers of every order: segments, segment length, perimeter, area, their ratios, the dimension");
  render.add_option("--sheet", options.sheet, "A printable worksheet of one figure, its orders and their numbers")
      ->type_name("FILE.pdf|FILE.svg");
  render.add_option("--animate", options.animate, "The figure growing order after order, as a looping GIF")
      ->type_name("FILE.gif");
  render.add_option("--paper", options.paper, "The worksheet's paper: a4 (default) or letter")->type_name("a4|letter");
  // The value may be left out: a bare --blank stores "first", --blank lengths stores "lengths",
  // and without the option the field stays empty, so a full sheet can be told from a blank one.
  render.add_option("--blank", options.blank,
                    "The worksheet for the students: the table's cells empty but order 1's row (first, the "
                    "default), or that and every segment length (lengths)")
      ->expected(0, 1)
      ->default_str("first")
      ->type_name("[first|lengths]");
  render.add_flag("--boxes", options.boxes,
                  "With --sheet: the box-counting worksheet, the figure's highest order under grids of three box "
                  "sizes, a table to fill in and a log-log grid to plot on");
  render.add_flag("--captions", options.captions, "The animation with \"Orden k\" (--lang en: \"Order k\") in its text rows");
  // Its range depends on the orders, so it is checked with them.
  render
      .add_option_function<std::string>(
          "--seconds",
          [&options, &bad](const std::string& value) {
            // A value that is no number leaves the field empty, just as if --seconds were not
            // given; the kept failure is what tells the two apart.
            options.seconds = PlainDecimal(value);
            if (!options.seconds) Keep(bad, "--seconds takes a number of seconds such as 12 or 7.5, not " + Quoted(value));
          },
          "How long the animation lasts, about (default 12)")
      ->type_name("S");
  render.add_flag("--dimension", options.dimension,
                  "The dimension measured order by order: boxes over the exact segments and over the drawn "
                  "screen, and the ruler, beside log N / log S");
  render.add_option("--image", options.image, "With --dimension: count the boxes over a picture's non-background pixels")
      ->type_name("FILE.png");
  render.add_option("--background", options.background,
                    "With --image: the background's colour (default: the colour of the picture's corners)")
      ->type_name("RRGGBB");
}

// The window's bounds on its options: a factor beyond kLargestScale makes a
// picture wider than any display or graphics card shows.
constexpr OptionBounds kWindowBounds{kLargestScale};

// One row of the interactive options' table as --NAME, read by the table.
CLI::Option* AddInteractiveOption(CLI::App& app, FirstBadValue& bad, const InteractiveOption& row,
                                  InteractiveOptions& options, const std::string& help) {
  const std::string name = "--" + std::string(row.name);
  // A switch takes no value on the command line, so the table's reader is handed a fixed "1" and
  // its result is not looked at. `row` is held by reference and must outlive the parse.
  if (row.commandLineSwitch) {
    return app.add_flag_callback(
        name, [&options, &row] { (void)row.read("1", kWindowBounds, options); }, help);
  }
  return app
      .add_option_function<std::string>(
          name,
          [&options, &bad, &row, name](const std::string& value) {
            // The table does the range check against the window's bounds; a refusal is kept rather
            // than thrown, so CLI11 goes on reading the arguments.
            Checked<void> read = ReadInteractiveOption(row, value, value, name, kWindowBounds, options);
            if (!read) Keep(bad, std::move(read).failure());
          },
          help)
      ->type_name(std::string(row.valueName));
}

// Only for names that are in the table, because the result of the lookup is dereferenced without a
// test. A row renamed in the table must be renamed in the calls here too.
const InteractiveOption& RowOf(std::string_view name) { return *FindInteractiveOption(name); }

// --lang, for every command: the language's code, checked as it is read.
CLI::Option* AddLanguageOption(CLI::App& app, FirstBadValue& bad, Language& language) {
  const InteractiveOption& row = RowOf("lang");
  return app
      .add_option_function<std::string>(
          "--lang",
          [&language, &bad, &row](const std::string& value) {
            // The table's reader fills a whole InteractiveOptions, so a local one takes the result
            // and only its language is copied out. On a refusal `language` keeps its earlier
            // value.
            InteractiveOptions read;
            Checked<void> readOk = ReadInteractiveOption(row, value, value, "--lang", kWindowBounds, read);
            if (!readOk) {
              Keep(bad, std::move(readOk).failure());
              return;
            }
            language = *read.language;
          },
          std::string(row.help) + ": " + LanguageChoices() + " (default es)")
      ->type_name(std::string(row.valueName));
}

// The order of these calls matters beyond the help text: ParseCommandLine walks render's options
// in the order they were added to fill `given`.
void AddRenderOptions(CLI::App& render, FirstBadValue& bad, RenderOptions& options) {
  render.add_flag("--list", options.list, "List the six figures: sides, base model, orders, segments per order");
  AddWholeNumberOption(render, bad, "--figure", options.figure, 1, kFigureCount, "a figure", "The figure")
      ->type_name("N");
  render.add_option("--orders", options.orders, "An order, or a range of orders drawn one over another")
      ->type_name("A[-B]");
  render.add_option("--out", options.out, "Where to write: FILE.png, FILE.svg, or - for standard output")
      ->type_name("FILE");
  AddWholeNumberOption(render, bad, "--zoom", options.zoom, 1, kLargestScale, "a whole factor",
                       "Enlarge each pixel of a PNG K x K times (default 1); an SVG's size")
      ->type_name("K");
  render.add_option("--format", options.format,
                    "png or svg; by default the file name's ending, png for -; with --table or --dimension text, csv or json")
      ->type_name("FORMAT");
  AddLessonOptions(render, bad, options);
}

// CLI11's own handles, kept so that RefuseOptionsWithNoEffect can ask how often each option was
// given. The app owns them, so they are good only while it exists.
struct WindowOptionFlags {
  CLI::Option* scale;
  CLI::Option* fullscreen;
  CLI::Option* speed;
  CLI::Option* fit;
  CLI::Option* projector;
};

WindowOptionFlags AddWindowOptions(CLI::App& app, FirstBadValue& bad, WindowOptions& options) {
  const auto add = [&](std::string_view name) {
    const InteractiveOption& row = RowOf(name);
    return AddInteractiveOption(app, bad, row, options, std::string(row.help));
  };
  WindowOptionFlags added{};
  added.scale = add("scale");
  // The table's help does not carry the window's upper bound, so the range is appended to the
  // description here.
  added.scale->description(added.scale->get_description() + " (1 to " + std::to_string(kLargestScale) + ")");
  // Not a row of the table but the window's own field, so it is bound directly.
  added.fullscreen = app.add_flag("--fullscreen", options.fullscreen, "Start in desktop fullscreen");
  added.fit = add("fit");
  added.projector = add("projector");
  added.speed = add("speed");
  return added;
}

// Refuses an option that would be silently ignored in the chosen mode.
Checked<void> RefuseOptionsWithNoEffect(const CommandLine& line, const WindowOptionFlags& window,
                                        const CLI::Option* keys, const CLI::Option* keysFile,
                                        const CLI::Option* headless) {
  const bool catalogue = line.mode == CommandLine::Mode::kCatalogue;
  // The word for the refusals below. The window mode also falls to "--headless" here, but no
  // refusal that uses the word is reached in that mode.
  const char* mode = line.mode == CommandLine::Mode::kRender ? "render" : catalogue ? "catalogue" : "--headless";
  // These can be typed before a subcommand and parse without error: --scale 3 render --list ends
  // here with "--scale has no effect with render".
  if (line.mode != CommandLine::Mode::kWindow) {
    for (const CLI::Option* option : {window.scale, window.fullscreen, window.speed, window.fit, window.projector}) {
      if (option->count() > 0) return Refused(option->get_name() + " has no effect with " + mode);
    }
  }
  // A headless run takes keys, so this group is refused for the two subcommands only. It also
  // catches --headless itself given before a subcommand, since the subcommand decides the mode.
  if (line.mode == CommandLine::Mode::kRender || catalogue) {
    for (const CLI::Option* option : {keys, keysFile, headless}) {
      if (option->count() > 0) return Refused(option->get_name() + " has no effect with " + mode);
    }
  }
  // The top-level --catalogue still parses when it stands before the subcommand, but
  // RunCatalogueCommand does not read that field.
  if (catalogue && line.catalogue) {
    return Refused("catalogue takes --check FILE or --complete FILE to read a file, not --catalogue");
  }
  if (line.mode != CommandLine::Mode::kHeadless && line.screenshot) return Refused("--screenshot needs --headless");
  if (line.mode != CommandLine::Mode::kHeadless && line.printText) return Refused("--print-text needs --headless");
  // Reached in window and headless runs; with a subcommand, either option has already been refused
  // above. KeysOption would otherwise take the file and drop the typed keys.
  if (line.keys && line.keysFile) return Refused("use --keys or --keys-file, not both");
  return {};
}

}  // namespace

Checked<std::optional<CommandLine>> ParseCommandLine(int argc, char** argv) {
  CLI::App app{kDescription, "fractales"};
  const DocumentPlaces documents = Documents();
  app.footer("The README (key scripts, the window, exports), the catalogue format and example catalogues:\n" +
             documents.folder + " (" + documents.readme + ", " + documents.catalogue + ", " + documents.examples + ")." +
             (documents.manualPage ? " Also: man fractales." : ""));
  app.set_version_flag("--version", std::string("fractales ") + FRACTALES_VERSION);
  CommandLine line;
  bool headless = false;
  // Declared before the options because their functions refer to it, as they do to `line`.
  FirstBadValue bad;
  constexpr const char* kCatalogueHelp = "Load the figures from FILE, in the format of fractales catalogue";
  app.add_option("--catalogue", line.catalogue, kCatalogueHelp)->type_name("FILE");
  // Goes into a local, not into `line`, because it is only one of the inputs that settle the mode
  // after the parse.
  CLI::Option* headlessFlag =
      app.add_flag("--headless", headless, "Run with no window: the in-memory screen and a scripted keyboard");
  CLI::Option* keys =
      app.add_option("--keys", line.keys, "Keys to type, as a key script (see the README), e.g. \"2xxxxxx4\"")
          ->type_name("SCRIPT");
  CLI::Option* keysFile =
      app.add_option("--keys-file", line.keysFile, "The key script in a file (up to 1 MiB), or - for standard input")
          ->type_name("FILE");
  app.add_option("--screenshot", line.screenshot, "At the end of a headless run, write the screen to FILE.png")
      ->type_name("FILE.png");
  app.add_flag("--print-text", line.printText,
               "At the end of a headless run, print the screen's text rows (UTF-8, blank rows left out)");
  const WindowOptionFlags windowFlags = AddWindowOptions(app, bad, line.window);
  AddLanguageOption(app, bad, line.language);
  CLI::App* render =
      app.add_subcommand("render", "Export a figure at any order as PNG or SVG, its numbers, a worksheet or an animation");
  // --catalogue and --lang are declared again on render but write to the same fields as the
  // top-level ones, so they work before or after the word render.
  AddRenderOptions(*render, bad, line.render);
  // Taken by every command, so no mode of render refuses them.
  const CLI::Option* renderCatalogue =
      render->add_option("--catalogue", line.catalogue, kCatalogueHelp)->type_name("FILE");
  const CLI::Option* renderLanguage = AddLanguageOption(*render, bad, line.language);
  CLI::App* catalogue =
      app.add_subcommand("catalogue", "Print the built-in figures as a catalogue file, or check a catalogue file");
  CLI::Option* check =
      catalogue->add_option("--check", line.check, "Load FILE and report its stops and warnings, drawing nothing")
          ->type_name("FILE");
  CLI::Option* complete =
      catalogue
          ->add_option("--complete", line.complete,
                       "Print FILE with each figure's side lengths, orders, start points and thumbnails worked out")
          ->type_name("FILE");
  CLI::Option* fromLink =
      catalogue->add_option("--from-link", line.fromLink, "Print the catalogue file that a figure link of the page stands for")
          ->type_name("LINK");
  // Exclusion works both ways in CLI11, so these two lines cover all three pairs.
  check->excludes(complete)->excludes(fromLink);
  complete->excludes(fromLink);
  AddLanguageOption(*catalogue, bad, line.language);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    // A bad value noted before the help was called for wins over it: the refusal is returned and
    // no help is printed.
    if (bad) return *bad;
    std::cout << (render->parsed() ? render->help() : catalogue->parsed() ? catalogue->help() : app.help());
    // An empty optional is a success with nothing left to run, unlike a refusal.
    return std::optional<CommandLine>();
  } catch (const CLI::CallForVersion&) {
    if (bad) return *bad;
    std::cout << app.version() << "\n";
    return std::optional<CommandLine>();
  } catch (const CLI::ParseError& error) {
    // This handler has to come last: CLI11's help and version exceptions derive from ParseError
    // too and would be turned into refusals here.
    if (bad) return *bad;
    // CLI11 names the arguments it refuses as they are, however long.
    return Refused(Printable(error.what(), 2 * kEchoedLength) + " (see fractales --help)");
  }
  // The options' functions do not throw on a bad value, so a parse that ended normally may still
  // have one to tell.
  if (bad) return *bad;
  // Records what was typed, not what differs from a default: --zoom 1 is listed although 1 is the
  // default.
  for (const CLI::Option* option : render->get_options()) {
    const bool forEveryCommand = option == renderCatalogue || option == renderLanguage || option == render->get_help_ptr();
    if (option->count() > 0 && !forEveryCommand) {
      line.render.given.push_back(option->get_name());
    }
  }
  line.render.language = line.language;
  // A --lang before the subcommand counts as well as one after it, so both places are added up.
  line.render.languageGiven = app.count("--lang") + render->count("--lang") > 0;
  line.languageGiven = line.render.languageGiven || catalogue->count("--lang") > 0;
  // A subcommand outranks --headless, so "--headless render" is in render mode and is then refused
  // for its --headless.
  line.mode = render->parsed()      ? CommandLine::Mode::kRender
              : catalogue->parsed() ? CommandLine::Mode::kCatalogue
              : headless            ? CommandLine::Mode::kHeadless
                                    : CommandLine::Mode::kWindow;
  // Needs the mode set just above. TRY returns the refusal from this function.
  TRY(RefuseOptionsWithNoEffect(line, windowFlags, keys, keysFile, headlessFlag));
  // Checked here so that a wrong ending is refused before the script runs; the case does not
  // matter, so shot.PNG passes.
  if (line.screenshot && !EndsWithIgnoringCase(*line.screenshot, ".png")) {
    return Refused("--screenshot needs a file name ending in .png, not " + QuotedPath(*line.screenshot));
  }
  return std::optional<CommandLine>(std::move(line));
}

}  // namespace fractales
