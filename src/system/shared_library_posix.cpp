#include <dlfcn.h>

#include <cstring>
#include <new>

#include "system/library_loader.h"
#include "system/shared_library.h"

namespace fractales {

void* SharedLibrary::Find(const char* symbol) const { return dlsym(handle_, symbol); }

// Never closed: a library's threads and handlers may outlive any one use of it.
Checked<SharedLibrary> OpenSharedLibrary(const std::string& name) {
  void* handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* reason = dlerror();
    // A library that is there but cannot be mapped for want of address space
    // (glibc says only this) is no missing package: the program is short of
    // memory, and says so as anywhere else.
    if (reason != nullptr && std::strstr(reason, "failed to map segment") != nullptr) throw std::bad_alloc();
    return Failed(reason != nullptr ? reason : name + ": cannot be loaded");
  }
  return SharedLibrary(handle);
}

std::string_view LibraryFileName(const LoadableLibrary& library) { return library.names.soname; }

Failure MissingLibrary(const LoadableLibrary& library, std::string_view reason) {
  return Failed(std::string(library.need) + " (install the package " + std::string(library.package) +
                "): " + std::string(reason));
}

}  // namespace fractales
