/*
 * Turns the program's arguments into a CommandLine, or into an exit status once the text for the
 * user is printed. CLI11 fills the fields and reports help, version and bad syntax by throwing.
 * Rules that tie options together, or limit a file name, are checked by hand after a clean parse.
 */
#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <iostream>

namespace fractales {
namespace {

constexpr const char* kDescription =
    "fractales: how six self-similar curves (snowflakes and square islands) grow, order after order.\n"
    "With no options it runs the program as it always was.";

bool EndsWithPng(const std::string& path) {
  // Guards the subtraction below, which would wrap round for a shorter path. The match ignores
  // case: "a.PNG" gives the tail ".png" and passes.
  if (path.size() < 4) return false;
  std::string tail = path.substr(path.size() - 4);
  for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return tail == ".png";
}

}  // namespace

ParseResult ParseCommandLine(int argc, char** argv) {
  CLI::App app{kDescription, "fractales"};
  app.set_version_flag("--version", std::string("fractales ") + FRACTALES_VERSION);
  CommandLine line;
  app.add_flag("--headless", line.headless, "Run with no window: the in-memory screen and a scripted keyboard");
  app.add_option("--keys", line.keys, "Keys to type, as a key script (see the README), e.g. \"2xxxxxx4\"");
  app.add_option("--screenshot", line.screenshot, "At the end of a headless run, write the screen to FILE.png")
      ->type_name("FILE.png");
  // Help and version derive from ParseError in CLI11, so they must be caught first, or asking for
  // help would exit with 2.
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
    return {std::nullopt, 0};
  } catch (const CLI::CallForVersion&) {
    std::cout << app.version() << "\n";
    return {std::nullopt, 0};
  } catch (const CLI::ParseError& error) {
    std::cerr << "fractales: " << error.what() << " (see fractales --help)\n";
    return {std::nullopt, 2};
  }
  if (!line.headless && (line.keys || line.screenshot)) {
    std::cerr << "fractales: --keys and --screenshot need --headless\n";
    return {std::nullopt, 2};
  }
  if (line.screenshot && !EndsWithPng(*line.screenshot)) {
    std::cerr << "fractales: --screenshot needs a file name ending in .png, not '" << *line.screenshot << "'\n";
    return {std::nullopt, 2};
  }
  return {line, 0};
}

}  // namespace fractales
