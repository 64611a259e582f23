#pragma once
// A catalogue of the user's own, from a text file in the built-in format:
// lines of comma-separated items, four lines a figure. Blank lines and lines
// starting with '#' are skipped, so a file can explain itself; a line may
// start with a label, a whole number and a colon ("53: 12,-90,..."), as the
// built-in lines carry theirs. Each line handed to the item reader is labelled
// with its line number in the file, so that a stop names the line a user
// sees in an editor.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "program/catalogue/catalogue_text.h"
#include "program/catalogue/figure_catalogue.h"

namespace fractales {

// A catalogue file is a few hundred bytes; anything larger than this is not one.
inline constexpr std::size_t kLargestCatalogueFile = 1024 * 1024;

// A fault that stops the program: the message and where it happened.
struct CatalogueStop {
  std::string message;
  std::string place;

  std::string Line() const { return place.empty() ? message : message + " " + place; }
};

class CatalogueFile {
 public:
  // `name` is the file's path; messages call the file by it as every message
  // names a file (PrintablePath: a long one by its end), with '?' for each
  // byte beyond ASCII, since the program's screen has code page 437 only.
  CatalogueFile(std::string_view name, std::string_view contents);
  CatalogueFile(const CatalogueFile&) = delete;
  CatalogueFile& operator=(const CatalogueFile&) = delete;
  CatalogueFile(CatalogueFile&&) = default;
  CatalogueFile& operator=(CatalogueFile&&) = default;

  const std::string& Name() const { return name_; }
  // The lines with items, for the item reader.
  std::span<const CatalogueLine> Lines() const { return lines_; }
  CatalogueTextSource Text() const { return {lines_, name_}; }
  // Set when the file cannot be a catalogue at all (too large, not text);
  // then there are no lines.
  const std::optional<CatalogueStop>& Stop() const { return stop_; }
  // From now on the file cannot be used, for `stop`'s reason: a slip found
  // in its items, named where it is.
  void StopWith(CatalogueStop stop);
  // The lines that start with '#' (after any blanks), as they are written.
  const std::vector<std::string>& CommentLines() const { return comments_; }

 private:
  std::string name_;
  std::vector<std::string> texts_;  // Lines() views into these
  std::vector<CatalogueLine> lines_;
  std::vector<std::string> comments_;
  std::optional<CatalogueStop> stop_;
};

class Services;

// A program given a file that cannot be a catalogue at all stops before it
// starts, the way the reader's faults stop it: on the screen, after a key.
// Nothing happens for a file that can (or for none).
void StopIfNoCatalogue(Services& services, const CatalogueFile* file);

// The text of a catalogue line once its label, if any, is taken off.
std::string_view WithoutLabel(std::string_view line);

}  // namespace fractales
