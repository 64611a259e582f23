/*
 * Turns the bytes of a catalogue file into numbered item lines, or into a stop that says why there
 * are none. The constructor does all the reading in one pass, sorting lines into items, comments
 * and blanks, and builds the views for the item reader at the end. A stop may also be set later
 * through StopWith, and StopIfNoCatalogue passes it to the services.
 */
#include "program/catalogue/catalogue_file.h"

#include "base/text.h"
#include "services/services.h"

namespace fractales {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The screen has code page 437 only: the bytes of a letter beyond ASCII,
// which messages keep, show there as '?'.
std::string PrintableName(std::string_view name) {
  std::string printable = PrintablePath(name);
  for (char& c : printable) {
    if (static_cast<unsigned char>(c) >= 0x80) c = '?';
  }
  return printable;
}

// Tabs and the carriage return of a CRLF file are blanks to a user; any
// other control byte means the file is not text.
bool IsTextByte(unsigned char byte) {
  return (byte >= 0x20 && byte != 0x7F) || byte == '\t' || byte == '\r' || byte == '\n';
}

// Only spaces count as blank here, so the line must have been through AsBlanks first.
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

}  // namespace

CatalogueFile::CatalogueFile(std::string_view name, std::string_view contents) : name_(PrintableName(name)) {
  if (contents.size() > kLargestCatalogueFile) {
    stop_ = CatalogueStop{"File too large", "in " + name_ + " (more than " + std::to_string(kLargestCatalogueFile) +
                                                " bytes, the most a catalogue file may hold)"};
    return;
  }
  // Left in place, the mark would stand before the first line's '#' or label and hide it.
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
        // Lines already read are dropped too; lines_ is still empty, as it is filled only after
        // the loop.
        texts_.clear();
        comments_.clear();
        return;
      }
    }
    const std::string text = AsBlanks(line);
    if (!IsSkipped(text)) {
      texts_.emplace_back(WithoutLabel(text));
      numbers.push_back(lineNumber);
    } else if (const std::size_t first = text.find_first_not_of(' '); first != std::string::npos) {
      comments_.push_back(text.substr(first));
    }
    if (end == std::string_view::npos) break;
    contents.remove_prefix(end + 1);
    ++lineNumber;
  }
  lines_.reserve(texts_.size());
  // The views are made only once texts_ has stopped growing, since growth moves the strings and
  // would leave earlier views dangling.
  for (std::size_t i = 0; i < texts_.size(); ++i) lines_.push_back({numbers[i], texts_[i]});
}

std::string_view WithoutLabel(std::string_view line) {
  std::size_t p = line.find_first_not_of(' ');
  if (p == std::string_view::npos) return line;
  const std::size_t digits = p;
  while (p < line.size() && line[p] >= '0' && line[p] <= '9') ++p;
  // The colon must follow the digits directly: "53: 12,-90" gives " 12,-90", while "12,-90" stops
  // at the comma and comes back whole. The result views the caller's text.
  if (p == digits || p >= line.size() || line[p] != ':') return line;
  return line.substr(p + 1);
}

void CatalogueFile::StopWith(CatalogueStop stop) {
  stop_ = std::move(stop);
  // The lines go together with the texts they view; the name and comments stay.
  lines_.clear();
  texts_.clear();
}

void StopIfNoCatalogue(Services& services, const CatalogueFile* file) {
  if (file && file->Stop()) services.FatalStop(file->Stop()->message, file->Stop()->place);
}

}  // namespace fractales
