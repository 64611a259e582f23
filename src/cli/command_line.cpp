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

void AddRenderOptions(CLI::App& render, RenderOptions& options) {
  render.add_flag("--list", options.list, "List the six figures: sides, base model, orders, segments per order");
  render.add_option("--figure", options.figure, "The figure, 1 to 6")->type_name("N");
  render.add_option("--orders", options.orders, "An order, or a range of orders drawn one over another")
      ->type_name("A[-B]");
  render.add_option("--out", options.out, "Where to write: FILE.png, FILE.svg, or - for standard output")
      ->type_name("FILE");
  render.add_option("--zoom", options.zoom, "Enlarge each pixel of a PNG K x K times (default 1); an SVG's size")
      ->type_name("K");
  render.add_option("--format", options.format, "png or svg; by default the file name's ending, png for -")
      ->type_name("png|svg");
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
  app.add_flag("--headless", headless, "Run with no window: the in-memory screen and a scripted keyboard");
  app.add_option("--keys", line.keys, "Keys to type, as a key script (see the README), e.g. \"2xxxxxx4\"")
      ->type_name("SCRIPT");
  app.add_option("--screenshot", line.screenshot, "At the end of a headless run, write the screen to FILE.png")
      ->type_name("FILE.png");
  app.add_flag("--print-text", line.printText,
               "At the end of a headless run, print the screen's text rows (UTF-8, blank rows left out)");
  AddWindowOptions(app, line.window);
  CLI::App* render = app.add_subcommand("render", "Export a figure at any order as PNG or SVG");
  AddRenderOptions(*render, line.render);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << (render->parsed() ? render->help() : app.help());
    return {std::nullopt, 0};
  } catch (const CLI::CallForVersion&) {
    std::cout << app.version() << "\n";
    return {std::nullopt, 0};
  } catch (const CLI::ParseError& error) {
    std::cerr << "fractales: " << error.what() << " (see fractales --help)\n";
    return {std::nullopt, 2};
  }
  line.mode = render->parsed() ? CommandLine::Mode::kRender
              : headless       ? CommandLine::Mode::kHeadless
                               : CommandLine::Mode::kWindow;
  if (line.mode == CommandLine::Mode::kWindow && (line.screenshot || line.printText)) {
    std::cerr << "fractales: " << (line.screenshot ? "--screenshot" : "--print-text") << " needs --headless\n";
    return {std::nullopt, 2};
  }
  if (line.screenshot && !EndsWithIgnoringCase(*line.screenshot, ".png")) {
    std::cerr << "fractales: --screenshot needs a file name ending in .png, not '" << *line.screenshot << "'\n";
    return {std::nullopt, 2};
  }
  return {line, 0};
}

}  // namespace fractales
