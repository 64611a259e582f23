#pragma once
// The sequential reader of the catalogue's items. It stands before the first
// item at start-up and only moves forward.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "program/catalogue/catalogue_text.h"

namespace fractales {

class Services;

class ItemReader {
 public:
  // A fault ("Out of DATA", "Syntax error", "Overflow") is a fatal stop
  // through `services`, naming the line's label and the item, and the file
  // the lines came from when they have a `source`.
  ItemReader(std::span<const CatalogueLine> lines, Services& services, std::string_view source = {});

  std::int16_t ReadInteger();
  float ReadSingle();

  // Where the next item stands, as a fault message names it.
  std::string NextPlace() const;
  // How many items have been read so far.
  int ItemsRead() const { return itemsRead_; }
  // Whether no item is left (a comma at the end of the last line still
  // leaves an empty one).
  bool AtEnd() const { return line_ >= lines_.size(); }

 private:
  // The next item's number with its blanks removed ("-1", ".52", "" for an
  // empty item); moves past the item and its comma or line end.
  std::string TakeItem();
  [[noreturn]] void Stop(const char* message, const std::string& place) const;

  std::span<const CatalogueLine> lines_;
  Services& services_;
  std::string source_;
  std::size_t line_ = 0;
  std::size_t position_ = 0;
  int itemInLine_ = 1;
  int itemsRead_ = 0;
};

}  // namespace fractales
