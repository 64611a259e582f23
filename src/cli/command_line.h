#pragma once
// The command line of fractales.
//
//   fractales [--scale N] [--fullscreen] [--speed N|max] [--keys SCRIPT]
//   fractales --headless [--keys SCRIPT] [--screenshot FILE.png] [--print-text]
//   fractales render --figure N --orders A[-B] --out FILE [--zoom K] [--format png|svg]
//   fractales render --list

#include <optional>
#include <string>

#include "frontend/pacer.h"

namespace fractales {

struct WindowOptions {
  std::optional<int> scale;   // whole factor; default: the largest that fits
  bool fullscreen = false;
  SegmentsPerSecond pace = kDefaultPace;  // from --speed N|max
};

struct RenderOptions {
  bool list = false;
  std::optional<int> figure;
  std::optional<std::string> orders;  // "A" or "A-B"
  std::optional<std::string> out;     // FILE.png, FILE.svg or "-"
  std::optional<std::string> format;  // "png" or "svg"; needed only for "-"
  int zoom = 1;
};

struct CommandLine {
  enum class Mode { kWindow, kHeadless, kRender };
  Mode mode = Mode::kWindow;
  std::optional<std::string> keys;
  std::optional<std::string> screenshot;
  bool printText = false;
  WindowOptions window;
  RenderOptions render;
};

struct ParseResult {
  std::optional<CommandLine> commandLine;  // empty: exit with `exitStatus`
  int exitStatus = 0;
};

// Parses the arguments; prints help, the version or a one-line error itself.
ParseResult ParseCommandLine(int argc, char** argv);

}  // namespace fractales
