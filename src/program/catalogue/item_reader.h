#pragma once
// The sequential reader of the catalogue's items. It stands before the first
// item at start-up and only moves forward.

#include <cstdint>
#include <span>
#include <string>

#include "program/catalogue/catalogue_text.h"

namespace fractales {

class Services;

class ItemReader {
 public:
  // A fault ("Out of DATA", "Syntax error", "Overflow") is a fatal stop
  // through `services`, naming the line's label and the item.
  ItemReader(std::span<const CatalogueLine> lines, Services& services);

  std::int16_t ReadInteger();
  float ReadSingle();

  // Where the next item stands, as a fault message names it.
  std::string NextPlace() const;
  // How many items have been read so far.
  int ItemsRead() const { return itemsRead_; }

 private:
  // The next item's number with its blanks removed ("-1", ".52", "" for an
  // empty item); moves past the item and its comma or line end.
  std::string TakeItem();
  [[noreturn]] void Stop(const char* message, const std::string& place) const;

  std::span<const CatalogueLine> lines_;
  Services& services_;
  std::size_t line_ = 0;
  std::size_t position_ = 0;
  int itemInLine_ = 1;
  int itemsRead_ = 0;
};

}  // namespace fractales
