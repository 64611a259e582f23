#include <dlfcn.h>

#include "system/shared_library.h"

namespace fractales {

void* SharedLibrary::Find(const char* symbol) const { return dlsym(handle_, symbol); }

// Never closed: a library's threads and handlers may outlive any one use of it.
Checked<SharedLibrary> OpenSharedLibrary(const std::string& name) {
  void* handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* reason = dlerror();
    return Failed(reason != nullptr ? reason : name + ": cannot be loaded");
  }
  return SharedLibrary(handle);
}

}  // namespace fractales
