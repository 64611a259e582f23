#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>

#include "base/text.h"
#include "cli/commands.h"

namespace fractales {
namespace {

struct CloseFile {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// The script of --keys-file: at most one byte more than a script may have,
// so that the parser can say it is too long without reading a huge file.
std::optional<std::string> ReadKeysFile(const std::string& name) {
  if (name.empty()) {
    std::cerr << "fractales: --keys-file is empty; it takes a file, or - for standard input\n";
    return std::nullopt;
  }
  const bool standardInput = name == "-";
  std::unique_ptr<std::FILE, CloseFile> opened(standardInput ? nullptr : std::fopen(name.c_str(), "rb"));
  std::FILE* file = standardInput ? stdin : opened.get();
  const std::string shown = standardInput ? "standard input" : Quoted(name);
  if (file == nullptr) {
    std::cerr << "fractales: --keys-file cannot open " << shown << ": " << std::strerror(errno) << "\n";
    return std::nullopt;
  }
  std::string text(kMaxKeyScriptLength + 1, '\0');
  text.resize(std::fread(text.data(), 1, text.size(), file));
  if (std::ferror(file)) {
    std::cerr << "fractales: --keys-file cannot read " << shown << ": " << std::strerror(errno) << "\n";
    return std::nullopt;
  }
  return text;
}

}  // namespace

std::optional<KeyScript> KeysOption(const CommandLine& line) {
  std::optional<std::string> text = line.keys.value_or("");
  if (line.keysFile) text = ReadKeysFile(*line.keysFile);
  if (!text) return std::nullopt;
  try {
    return ParseKeyScript(*text);
  } catch (const KeyScriptError& error) {
    std::cerr << "fractales: " << error.what() << "\n";
    return std::nullopt;
  }
}

}  // namespace fractales
