#pragma once
// A shared library opened while the program runs, for what only some of its
// commands need: they start without it, and without the libraries it brings.
// Each system has its own shared_library_SYSTEM.cpp.

#include <string>

#include "base/checked.h"

namespace fractales {

class SharedLibrary {
 public:
  // The address of `symbol`, or null when the library has none by that name.
  void* Find(const char* symbol) const;

 private:
  friend Checked<SharedLibrary> OpenSharedLibrary(const std::string& name);
  explicit SharedLibrary(void* handle) : handle_(handle) {}
  void* handle_;
};

// Opens the library by its file name (found the system's usual way) for the
// rest of the run; the failure is the system's reason, one line.
Checked<SharedLibrary> OpenSharedLibrary(const std::string& name);

}  // namespace fractales
