// Makes the table of the cosine and sine of every whole-degree heading the
// turtle can hold (-359 to 359) for the program's degree factor, computed by
// this machine's C library. Every build, native or for the browser, then draws
// with the same values: C libraries differ in the last bit of some of them, and
// a last bit can move a pixel.
//
//   make_direction_table direction_table.inc

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <numbers>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_direction_table OUTPUT.inc\n";
    return 2;
  }
  std::ofstream out(argv[1]);
  // The single nearest pi/180, as the program holds its degree factor.
  const float degreeFactor = static_cast<float>(std::numbers::pi / 180);
  char line[128];
  std::snprintf(line, sizeof line, "inline constexpr float kPrecomputedDegreeFactor = %af;\n", degreeFactor);
  out << "// Made by make_direction_table: {cos, sin} of headings -359 to 359.\n" << line;
  out << "inline constexpr std::array<Direction, 719> kPrecomputedDirections = {{\n";
  for (int heading = -359; heading <= 359; ++heading) {
    // The direction is formed in double from the single-precision factor.
    const double direction = heading * static_cast<double>(degreeFactor);
    std::snprintf(line, sizeof line, "    {%a, %a},\n", std::cos(direction), std::sin(direction));
    out << line;
  }
  out << "}};\n";
  out.close();
  if (!out) {
    std::cerr << "make_direction_table: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
