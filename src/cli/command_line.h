#pragma once
// The command line of fractales.
//
//   fractales [--scale N] [--fit fill|whole] [--fullscreen] [--projector] [--speed N|max] [--keys SCRIPT | --keys-file FILE] [--catalogue FILE]
//   fractales --headless [--keys SCRIPT | --keys-file FILE] [--screenshot FILE.png] [--print-text] [--catalogue FILE]
//
// Every command also takes --lang CODE, the language of its words (the
// screens', the worksheet's); the drawings are the same in every language.
//   fractales render --figure N --orders A[-B] --out FILE [--zoom K] [--format png|svg] [--catalogue FILE]
//   fractales render --list [--catalogue FILE]
//   fractales render --table [--figure N] [--format text|csv|json] [--catalogue FILE]
//   fractales render --sheet FILE.pdf|FILE.svg --figure N [--orders A-B] [--paper a4|letter] [--lang CODE] [--blank]
//   fractales render --sheet FILE.pdf|FILE.svg --figure N --boxes [--orders A-B] [--paper a4|letter] [--lang CODE] [--blank]
//   fractales render --animate FILE.gif --figure N [--orders A-B] [--seconds S] [--zoom K]
//   fractales render --dimension [--figure N [--orders A-B]] [--format text|csv|json] [--lang CODE]
//   fractales render --dimension --image FILE.png [--background RRGGBB] [--format text|csv|json]
//   fractales catalogue [--check FILE | --complete FILE | --from-link LINK]

#include <optional>
#include <string>
#include <vector>

#include "base/checked.h"
#include "frontend/interactive_options.h"
#include "frontend/pacer.h"
#include "frontend/window_layout.h"
#include "program/language.h"

namespace fractales {

// The interactive options' table (frontend/interactive_options.h) and the
// window's own switch; the table's language is CommandLine::language.
struct WindowOptions : InteractiveOptions {
  bool fullscreen = false;
};

struct RenderOptions {
  bool list = false;
  std::optional<int> figure;
  std::optional<std::string> orders;  // "A" or "A-B"
  std::optional<std::string> out;     // FILE.png, FILE.svg or "-"
  std::optional<std::string> format;  // "png" or "svg"; needed only for "-"; for --table text, csv or json
  int zoom = 1;
  // The lesson's material: the numbers, a worksheet, the growth as a GIF.
  bool table = false;
  std::optional<std::string> sheet;    // FILE.pdf or FILE.svg
  std::optional<std::string> animate;  // FILE.gif
  std::optional<std::string> paper;    // "a4" or "letter"
  Language language = Language::kSpanish;  // the worksheet's, from --lang
  bool languageGiven = false;  // the table's words are English unless --lang asks
  std::optional<std::string> blank;  // what a blank sheet keeps: "first" or "lengths"
  bool boxes = false;                // --sheet: the box-counting worksheet
  bool captions = false;
  std::optional<double> seconds;
  // The measured dimension, of the figures or of a picture.
  bool dimension = false;
  std::optional<std::string> image;       // FILE.png
  std::optional<std::string> background;  // "RRGGBB" or "#RRGGBB"
  // The options above that were given, by name, in the order of --help: the
  // modes refuse each other's.
  std::vector<std::string> given;
};

struct CommandLine {
  enum class Mode { kWindow, kHeadless, kRender, kCatalogue };
  Mode mode = Mode::kWindow;
  std::optional<std::string> catalogue;  // a catalogue file instead of the built-in text
  std::optional<std::string> check;      // catalogue --check FILE
  std::optional<std::string> complete;   // catalogue --complete FILE
  std::optional<std::string> fromLink;   // catalogue --from-link LINK
  std::optional<std::string> keys;
  std::optional<std::string> keysFile;  // a file, or "-" for standard input
  std::optional<std::string> screenshot;
  bool printText = false;
  Language language = Language::kSpanish;  // the screens', from --lang
  bool languageGiven = false;  // catalogue --check's words are English unless --lang asks
  WindowOptions window;
  RenderOptions render;
};

// Parses the arguments: the command line, or nothing once help or the
// version is printed; refused with one line.
Checked<std::optional<CommandLine>> ParseCommandLine(int argc, char** argv);

}  // namespace fractales
