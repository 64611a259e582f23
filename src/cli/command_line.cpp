#include "cli/command_line.h"

#include <CLI/CLI.hpp>
#include <iostream>

#include "base/text.h"
#include "cli/render_request.h"
#include "frontend/pacer.h"
#include "services/screen_geometry.h"

namespace fractales {
namespace {

constexpr const char* kDescription =
    "fractales: how six self-similar curves (snowflakes and square islands) grow, order after order.\n"
    "With no options it opens the program in a window, as it always was.";

// A value out of its option's range, as one line that names both; thrown
// while the command line is read.
struct BadOptionValue {
  std::string line;
};

// The largest window: a factor beyond it makes a window wider than the
// largest picture any display or graphics card shows.
constexpr int kLargestScale = kLargestPictureSide / kScreenWidth;

// A whole number from `lowest` to `highest` into `target` (an int or an
// optional one); anything else gets one short line naming the option and its range.
template <typename Target>
CLI::Option* AddWholeNumberOption(CLI::App& app, const std::string& name, Target& target, int lowest, int highest,
                                  const std::string& what, const std::string& help) {
  const std::string range = what + " from " + std::to_string(lowest) + " to " + std::to_string(highest);
  return app.add_option_function<std::string>(
      name,
      [&target, name, range, lowest, highest](const std::string& value) {
        const std::optional<int> number = WholeNumber<int>(value);
        if (!number || *number < lowest || *number > highest) {
          throw BadOptionValue{name + " takes " + range + ", not " + Quoted(value)};
        }
        target = *number;
      },
      help + " (" + std::to_string(lowest) + " to " + std::to_string(highest) + ")");
}

void AddLessonOptions(CLI::App& render, RenderOptions& options) {
  render.add_flag("--table", options.table,
                  "The numbers of every order: segments, segment length, perimeter, area, their ratios, the dimension");
  render.add_option("--sheet", options.sheet, "A printable worksheet of one figure, its orders and their numbers")
      ->type_name("FILE.pdf|FILE.svg");
  render.add_option("--animate", options.animate, "The figure growing order after order, as a looping GIF")
      ->type_name("FILE.gif");
  render.add_option("--paper", options.paper, "The worksheet's paper: a4 (default) or letter")->type_name("a4|letter");
  render.add_flag("--blank", options.blank, "The worksheet's table with empty cells, for the students to fill");
  render.add_option("--seconds", options.seconds, "How long the animation lasts, about (default 12)")->type_name("S");
}

// --lang, for every command: the language's code, checked as it is read.
void AddLanguageOption(CLI::App& app, Language& language) {
  app.add_option_function<std::string>(
         "--lang",
         [&language](const std::string& value) {
           const std::optional<Language> chosen = LanguageOfCode(value);
           if (!chosen) throw BadOptionValue{"--lang takes " + LanguageChoices() + ", not " + Quoted(value)};
           language = *chosen;
         },
         "The language of the screens and the worksheet: " + LanguageChoices() + " (default es)")
      ->type_name("CODE");
}

void AddRenderOptions(CLI::App& render, RenderOptions& options) {
  render.add_flag("--list", options.list, "List the six figures: sides, base model, orders, segments per order");
  AddWholeNumberOption(render, "--figure", options.figure, 1, kFigureCount, "a figure", "The figure")
      ->type_name("N");
  render.add_option("--orders", options.orders, "An order, or a range of orders drawn one over another")
      ->type_name("A[-B]");
  render.add_option("--out", options.out, "Where to write: FILE.png, FILE.svg, or - for standard output")
      ->type_name("FILE");
  AddWholeNumberOption(render, "--zoom", options.zoom, 1, kLargestPictureSide / kScreenWidth, "a whole factor",
                       "Enlarge each pixel of a PNG K x K times (default 1); an SVG's size")
      ->type_name("K");
  render.add_option("--format", options.format,
                    "png or svg; by default the file name's ending, png for -; with --table text, csv or json")
      ->type_name("FORMAT");
  AddLessonOptions(render, options);
}

struct WindowOptionFlags {
  CLI::Option* scale;
  CLI::Option* fullscreen;
  CLI::Option* speed;
};

WindowOptionFlags AddWindowOptions(CLI::App& app, WindowOptions& options) {
  WindowOptionFlags added{};
  added.scale = AddWholeNumberOption(app, "--scale", options.scale, 1, kLargestScale, "a whole factor",
                                     "Window scale, a whole factor; by default the largest that fits")
                    ->type_name("N");
  added.fullscreen = app.add_flag("--fullscreen", options.fullscreen, "Start in desktop fullscreen");
  // Checked before it is stored, so the pace is read once, here.
  added.speed = app.add_option_function<std::string>(
                       "--speed",
                       [&options](const std::string& value) {
                         const std::optional<SegmentsPerSecond> pace = ParsePace(value);
                         if (!pace) {
                           throw BadOptionValue{"--speed takes segments per second from 1 to " +
                                                std::to_string(kHighestPace) + ", or max; not " + Quoted(value)};
                         }
                         options.pace = *pace;
                       },
                       "Pace in segments per second, or max (default 5000)")
                    ->type_name("N|max");
  return added;
}

// An option that would be silently ignored in the chosen mode, if any.
std::optional<std::string> OptionWithNoEffect(const CommandLine& line, const WindowOptionFlags& window,
                                              const CLI::Option* keys, const CLI::Option* keysFile,
                                              const CLI::Option* headless) {
  const bool catalogue = line.mode == CommandLine::Mode::kCatalogue;
  const char* mode = line.mode == CommandLine::Mode::kRender ? "render" : catalogue ? "catalogue" : "--headless";
  if (line.mode != CommandLine::Mode::kWindow) {
    for (const CLI::Option* option : {window.scale, window.fullscreen, window.speed}) {
      if (option->count() > 0) return option->get_name() + " has no effect with " + mode;
    }
  }
  if (line.mode == CommandLine::Mode::kRender || catalogue) {
    for (const CLI::Option* option : {keys, keysFile, headless}) {
      if (option->count() > 0) return option->get_name() + " has no effect with " + mode;
    }
  }
  if (catalogue && line.catalogue) {
    return std::string("catalogue takes --check FILE or --complete FILE to read a file, not --catalogue");
  }
  if (line.mode != CommandLine::Mode::kHeadless && line.screenshot) return std::string("--screenshot needs --headless");
  if (line.mode != CommandLine::Mode::kHeadless && line.printText) return std::string("--print-text needs --headless");
  if (line.keys && line.keysFile) return std::string("use --keys or --keys-file, not both");
  return std::nullopt;
}

}  // namespace

ParseResult ParseCommandLine(int argc, char** argv) {
  CLI::App app{kDescription, "fractales"};
  app.footer("The README (key scripts, the window, exports), the catalogue format and example catalogues:\n" FRACTALES_DOC_DIR
             "/ (README.md, docs/catalogue.md, examples/). Also: man fractales.");
  app.set_version_flag("--version", std::string("fractales ") + FRACTALES_VERSION);
  CommandLine line;
  bool headless = false;
  constexpr const char* kCatalogueHelp = "Load the figures from FILE, in the format of fractales catalogue";
  app.add_option("--catalogue", line.catalogue, kCatalogueHelp)->type_name("FILE");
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
  const WindowOptionFlags windowFlags = AddWindowOptions(app, line.window);
  AddLanguageOption(app, line.language);
  CLI::App* render =
      app.add_subcommand("render", "Export a figure at any order as PNG or SVG, its numbers, a worksheet or an animation");
  AddRenderOptions(*render, line.render);
  render->add_option("--catalogue", line.catalogue, kCatalogueHelp)->type_name("FILE");
  AddLanguageOption(*render, line.language);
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
  check->excludes(complete)->excludes(fromLink);
  complete->excludes(fromLink);
  AddLanguageOption(*catalogue, line.language);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << (render->parsed() ? render->help() : catalogue->parsed() ? catalogue->help() : app.help());
    return {std::nullopt, 0};
  } catch (const CLI::CallForVersion&) {
    std::cout << app.version() << "\n";
    return {std::nullopt, 0};
  } catch (const BadOptionValue& bad) {
    std::cerr << "fractales: " << bad.line << "\n";
    return {std::nullopt, 2};
  } catch (const CLI::ParseError& error) {
    // CLI11 names the arguments it refuses as they are, however long.
    std::cerr << "fractales: " << Printable(error.what(), 2 * kEchoedLength) << " (see fractales --help)\n";
    return {std::nullopt, 2};
  }
  line.render.language = line.language;
  line.mode = render->parsed()      ? CommandLine::Mode::kRender
              : catalogue->parsed() ? CommandLine::Mode::kCatalogue
              : headless            ? CommandLine::Mode::kHeadless
                                    : CommandLine::Mode::kWindow;
  if (const auto ignored = OptionWithNoEffect(line, windowFlags, keys, keysFile, headlessFlag)) {
    std::cerr << "fractales: " << *ignored << "\n";
    return {std::nullopt, 2};
  }
  if (line.screenshot && !EndsWithIgnoringCase(*line.screenshot, ".png")) {
    std::cerr << "fractales: --screenshot needs a file name ending in .png, not " << Quoted(*line.screenshot) << "\n";
    return {std::nullopt, 2};
  }
  return {line, 0};
}

}  // namespace fractales
