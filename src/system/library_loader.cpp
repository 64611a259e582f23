/*
 * Gathers the names a library lacks into one comma-separated list, and ends the program when a
 * table that failed to load is used.
 */
#include "system/library_loader.h"

#include <cstdlib>
#include <iostream>

#include "base/report.h"

namespace fractales {

void* FunctionFinder::Address(const char* name) {
  void* address = library_.Find(name);
  if (address == nullptr) missing_ += (missing_.empty() ? "" : ", ") + std::string(name);
  return address;
}

void StopWithoutLibrary(const Failure& failure) {
  SayLine(std::cerr, failure.message);
  std::abort();
}

}  // namespace fractales
