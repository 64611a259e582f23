#include <windows.h>

#include "system/library_loader.h"
#include "system/shared_library.h"
#include "system/wide_text_win32.h"

namespace fractales {

void* SharedLibrary::Find(const char* symbol) const {
  return reinterpret_cast<void*>(::GetProcAddress(static_cast<HMODULE>(handle_), symbol));
}

// Never closed: a library's threads and handlers may outlive any one use of it.
Checked<SharedLibrary> OpenSharedLibrary(const std::string& name) {
  const HMODULE handle = ::LoadLibraryW(WideOf(name).c_str());
  if (handle == nullptr) return Failed(name + ": " + SystemReason(::GetLastError()));
  return SharedLibrary(handle);
}

std::string_view LibraryFileName(const LoadableLibrary& library) { return library.names.dll; }

// A library of the program's own, which the zip keeps beside it.
Failure MissingLibrary(const LoadableLibrary& library, std::string_view reason) {
  return Failed(std::string(library.need) + " (" + std::string(library.names.dll) +
                ", beside fractales.exe): " + std::string(reason));
}

}  // namespace fractales
