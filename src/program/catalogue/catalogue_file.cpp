#include "program/catalogue/catalogue_file.h"

#include <memory>
#include <sstream>

#include "program/program_state.h"
#include "services/screen_model.h"
#include "services/services.h"

namespace fractales {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string PrintableName(std::string_view name) {
  std::string printable(name);
  for (char& c : printable) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7F) c = '?';
  }
  return printable;
}

// Tabs and the carriage return of a CRLF file are blanks to a user; any
// other control byte means the file is not text.
bool IsTextByte(unsigned char byte) {
  return (byte >= 0x20 && byte != 0x7F) || byte == '\t' || byte == '\r' || byte == '\n';
}

bool IsSkipped(std::string_view line) {
  const std::size_t first = line.find_first_not_of(' ');
  return first == std::string_view::npos || line[first] == '#';
}

std::string AsBlanks(std::string_view line) {
  std::string text(line);
  if (!text.empty() && text.back() == '\r') text.pop_back();
  for (char& c : text) {
    if (c == '\t' || c == '\r') c = ' ';
  }
  return text;
}

std::string Hex(unsigned char byte) {
  constexpr const char* kDigits = "0123456789ABCDEF";
  return std::string("0x") + kDigits[byte >> 4] + kDigits[byte & 0xF];
}

// The key source of a load with nobody at the keyboard: the stop's wait for
// a key ends at once.
class NoKeys final : public KeySource {
 public:
  char ReadKey() override { throw InputExhausted{}; }
  KeyText PollKey() override { return {}; }
  void SetNumLock() override {}
};

struct QuietProgram {
  QuietProgram(std::span<const CatalogueLine> lines, std::string_view source)
      : services(screen, keys, errors), state(services, lines, source) {}

  ScreenModel screen;
  NoKeys keys;
  std::ostringstream errors;
  Services services;
  ProgramState state;
};

void CountLeftOver(QuietProgram& program, QuietLoad& load) {
  ItemReader& reader = program.state.reader;
  if (reader.AtEnd()) return;
  load.leftOverPlace = reader.NextPlace();
  try {
    while (!reader.AtEnd()) {
      reader.ReadSingle();
      ++load.itemsLeftOver;
    }
  } catch (const ProgramExit&) {
    ++load.itemsLeftOver;  // not even a number; the loader never gets there
  }
}

}  // namespace

CatalogueFile::CatalogueFile(std::string_view name, std::string_view contents) : name_(PrintableName(name)) {
  if (contents.size() > kLargestCatalogueFile) {
    stop_ = CatalogueStop{"File too large", "in " + name_ + " (more than " + std::to_string(kLargestCatalogueFile) +
                                                " bytes, the most a catalogue file may hold)"};
    return;
  }
  if (contents.starts_with(kByteOrderMark)) contents.remove_prefix(kByteOrderMark.size());
  int lineNumber = 1;
  std::vector<int> numbers;
  while (!contents.empty() || lineNumber == 1) {
    const std::size_t end = contents.find('\n');
    const std::string_view line = contents.substr(0, end);
    for (const char c : line) {
      if (!IsTextByte(static_cast<unsigned char>(c))) {
        stop_ = CatalogueStop{"Not a text file", "in " + name_ + ", line " + std::to_string(lineNumber) +
                                                     " (byte " + Hex(static_cast<unsigned char>(c)) + ")"};
        texts_.clear();
        return;
      }
    }
    const std::string text = AsBlanks(line);
    if (!IsSkipped(text)) {
      texts_.emplace_back(WithoutLabel(text));
      numbers.push_back(lineNumber);
    }
    if (end == std::string_view::npos) break;
    contents.remove_prefix(end + 1);
    ++lineNumber;
  }
  lines_.reserve(texts_.size());
  for (std::size_t i = 0; i < texts_.size(); ++i) lines_.push_back({numbers[i], texts_[i]});
}

std::string_view WithoutLabel(std::string_view line) {
  std::size_t p = line.find_first_not_of(' ');
  if (p == std::string_view::npos) return line;
  const std::size_t digits = p;
  while (p < line.size() && line[p] >= '0' && line[p] <= '9') ++p;
  if (p == digits || p >= line.size() || line[p] != ':') return line;
  return line.substr(p + 1);
}

QuietLoad LoadCatalogueQuietly(std::span<const CatalogueLine> lines, std::string_view source) {
  QuietLoad load;
  // Large enough (a whole screen) not to live on the stack.
  const auto program = std::make_unique<QuietProgram>(lines, source);
  try {
    program->state.drawing.currentFigure = kFigureCount;
    LoadCatalogue(program->state);
    load.itemsRead = program->state.reader.ItemsRead();
    CountLeftOver(*program, load);
  } catch (const ProgramExit& exit) {
    load.stop = CatalogueStop{exit.stop, {}};
    load.itemsRead = program->state.reader.ItemsRead();
  }
  load.catalogue = program->state.catalogue;
  return load;
}

void StopIfNoCatalogue(Services& services, const CatalogueFile* file) {
  if (file && file->Stop()) services.FatalStop(file->Stop()->message, file->Stop()->place);
}

QuietLoad LoadCatalogueQuietly(const CatalogueFile& file) {
  if (file.Stop()) {
    QuietLoad load;
    load.stop = file.Stop();
    return load;
  }
  return LoadCatalogueQuietly(file.Lines(), file.Name());
}

}  // namespace fractales
