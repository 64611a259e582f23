// Writes the rules the page shares with the program as limits.js, from the
// program's own constants, so that no number is copied by hand into the
// page's scripts:
//
//   make_page_limits limits.js

#include <cstdio>
#include <fstream>
#include <iostream>

#include "base/text.h"
#include "frontend/pacer.h"
#include "lesson/design/figure_design.h"
#include "program/catalogue/catalogue_file.h"
#include "program/catalogue/figure_catalogue.h"
#include "services/screen_geometry.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_page_limits limits.js\n";
    return 2;
  }
  std::ofstream out(argv[1], std::ios::binary);
  out << "// Made by the build from the program's own rules (tools/make_page_limits.cpp); do not edit.\n"
      << "export const limits = Object.freeze({\n"
      << "  // The longest echo of a value or a file's name in a message (kEchoedLength).\n"
      << "  echoedLength: " << fractales::kEchoedLength << ",\n"
      << "  // A figure's turn codes, positions 0 to 20 (kTurnCodeSlots).\n"
      << "  mostTurnCodes: " << fractales::kTurnCodeSlots << ",\n"
      << "  // The editor's turns, in whole degrees either way (kLargestTurn).\n"
      << "  largestTurn: " << fractales::kLargestTurn << ",\n"
      << "  // The largest catalogue file the program reads (kLargestCatalogueFile).\n"
      << "  largestCatalogueFile: " << fractales::kLargestCatalogueFile << ",\n"
      << "  // The screen, whose 4:3 box the page lays out.\n"
      << "  screenWidth: " << fractales::kScreenWidth << ",\n"
      << "  screenHeight: " << fractales::kScreenHeight << ",\n"
      << "  // The pace: the default, and the slowest and fastest of its steps, in segments a second.\n"
      << "  defaultPace: " << fractales::kDefaultPace << ",\n"
      << "  slowestPace: " << fractales::kSlowestPace << ",\n"
      << "  fastestPace: " << fractales::kFastestPace << ",\n"
      << "  // Every step of Slower and Faster, slowest first (kPaceSteps).\n"
      << "  paceSteps: Object.freeze([";
  for (std::size_t i = 0; i < fractales::kPaceSteps.size(); ++i) out << (i == 0 ? "" : ", ") << fractales::kPaceSteps[i];
  out << "]),\n"
      << "});\n";
  out.close();
  if (!out) {
    std::cerr << "make_page_limits: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
