#include "cli/command_line.h"

#include <CLI/CLI.hpp>
#include <iostream>

#include "base/text.h"
#include "frontend/pacer.h"

namespace fractales {
namespace {

constexpr const char* kDescription =
    "fractales: how six self-similar curves (snowflakes and square islands) grow, order after order.\n"
    "With no options it opens the program in a window, as it always was.";

void AddLessonOptions(CLI::App& render, RenderOptions& options) {
  render.add_flag("--table", options.table,
                  "The numbers of every order: segments, segment length, perimeter, area, their ratios, the dimension");
  render.add_option("--sheet", options.sheet, "A printable worksheet of one figure, its orders and their numbers")
      ->type_name("FILE.pdf|FILE.svg");
  render.add_option("--animate", options.animate, "The figure growing order after order, as a looping GIF")
      ->type_name("FILE.gif");
  render.add_option("--paper", options.paper, "The worksheet's paper: a4 (default) or letter")->type_name("a4|letter");
  render.add_option("--lang", options.lang, "The worksheet's language: es (default) or en")->type_name("es|en");
  render.add_flag("--blank", options.blank, "The worksheet's table with empty cells, for the students to fill");
  render.add_option("--seconds", options.seconds, "How long the animation lasts, about (default 12)")->type_name("S");
}

void AddRenderOptions(CLI::App& render, RenderOptions& options) {
  render.add_flag("--list", options.list, "List the six figures: sides, base model, orders, segments per order");
  render.add_option("--figure", options.figure, "The figure, 1 to 6")->type_name("N");
  render.add_option("--orders", options.orders, "An order, or a range of orders drawn one over another")
      ->type_name("A[-B]");
  render.add_option("--out", options.out, "Where to write: FILE.png, FILE.svg, or - for standard output")
      ->type_name("FILE");
  render.add_option("--zoom", options.zoom, "Enlarge each pixel of a PNG K x K times (default 1); an SVG's size")
      ->type_name("K");
  render.add_option("--format", options.format,
                    "png or svg; by default the file name's ending, png for -; with --table text, csv or json")
      ->type_name("FORMAT");
  AddLessonOptions(render, options);
}

void AddWindowOptions(CLI::App& app, WindowOptions& options) {
  app.add_option("--scale", options.scale, "Window scale, a whole factor >= 1 (default: the largest that fits)")
      ->type_name("N")
      ->check(CLI::PositiveNumber);
  app.add_flag("--fullscreen", options.fullscreen, "Start in desktop fullscreen");
  // Checked before it is stored, so the pace is read once, here.
  app.add_option_function<std::string>(
         "--speed", [&options](const std::string& value) { options.pace = *ParsePace(value); },
         "Pace in segments per second, or max (default 5000)")
      ->type_name("N|max")
      ->check([](const std::string& value) -> std::string {
        if (ParsePace(value)) return {};
        return "a whole number of segments per second from 1 to " + std::to_string(kHighestPace) +
               ", or max; not '" + value + "'";
      });
}

}  // namespace

ParseResult ParseCommandLine(int argc, char** argv) {
  CLI::App app{kDescription, "fractales"};
  app.set_version_flag("--version", std::string("fractales ") + FRACTALES_VERSION);
  CommandLine line;
  bool headless = false;
  constexpr const char* kCatalogueHelp = "Load the figures from FILE, in the format of fractales catalogue";
  app.add_option("--catalogue", line.catalogue, kCatalogueHelp)->type_name("FILE");
  app.add_flag("--headless", headless, "Run with no window: the in-memory screen and a scripted keyboard");
  app.add_option("--keys", line.keys, "Keys to type, as a key script (see the README), e.g. \"2xxxxxx4\"")
      ->type_name("SCRIPT");
  app.add_option("--screenshot", line.screenshot, "At the end of a headless run, write the screen to FILE.png")
      ->type_name("FILE.png");
  AddWindowOptions(app, line.window);
  CLI::App* render = app.add_subcommand("render", "Export a figure at any order as PNG or SVG, its numbers, a worksheet or an animation");
  AddRenderOptions(*render, line.render);
  render->add_option("--catalogue", line.catalogue, kCatalogueHelp)->type_name("FILE");
  CLI::App* catalogue =
      app.add_subcommand("catalogue", "Print the built-in figures as a catalogue file, or check a catalogue file");
  catalogue->add_option("--check", line.check, "Load FILE and report its stops and warnings, drawing nothing")
      ->type_name("FILE");
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << (render->parsed() ? render->help() : catalogue->parsed() ? catalogue->help() : app.help());
    return {std::nullopt, 0};
  } catch (const CLI::CallForVersion&) {
    std::cout << app.version() << "\n";
    return {std::nullopt, 0};
  } catch (const CLI::ParseError& error) {
    std::cerr << "fractales: " << error.what() << " (see fractales --help)\n";
    return {std::nullopt, 2};
  }
  line.mode = render->parsed()      ? CommandLine::Mode::kRender
              : catalogue->parsed() ? CommandLine::Mode::kCatalogue
              : headless            ? CommandLine::Mode::kHeadless
                                    : CommandLine::Mode::kWindow;
  if (line.mode == CommandLine::Mode::kCatalogue && line.catalogue) {
    std::cerr << "fractales: catalogue takes --check FILE to read a file, not --catalogue\n";
    return {std::nullopt, 2};
  }
  if (line.mode == CommandLine::Mode::kWindow && line.screenshot) {
    std::cerr << "fractales: --screenshot needs --headless\n";
    return {std::nullopt, 2};
  }
  if (line.screenshot && !EndsWithIgnoringCase(*line.screenshot, ".png")) {
    std::cerr << "fractales: --screenshot needs a file name ending in .png, not '" << *line.screenshot << "'\n";
    return {std::nullopt, 2};
  }
  return {line, 0};
}

}  // namespace fractales
