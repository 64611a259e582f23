#pragma once
// Catalogue files for the tests: the built-in lines written out as a file
// of the user's own, and one of its lines replaced.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "program/catalogue/catalogue_text.h"

namespace fractales {
namespace {

void WriteFile(const std::filesystem::path& path, const std::string& contents) {
  std::ofstream(path, std::ios::binary) << contents;
}

// The built-in lines without labels, after two comment lines and a blank
// one, so that built-in line i is line i + 4 of the file.
std::vector<std::string> BuiltInLines() {
  std::vector<std::string> lines;
  for (const CatalogueLine& line : CatalogueText()) lines.emplace_back(line.text);
  return lines;
}
constexpr int kFirstLine = 4;
std::string FileOf(const std::vector<std::string>& lines) {
  std::string text = "# a catalogue\n  # with an indented comment\n\n";
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The built-in file with line i (0-23) replaced.
std::string BuiltInWith(std::size_t index, const std::string& text) {
  std::vector<std::string> lines = BuiltInLines();
  lines[index] = text;
  return FileOf(lines);
}

std::string Line(std::size_t index) { return std::to_string(static_cast<int>(index) + kFirstLine); }

}  // namespace
}  // namespace fractales
