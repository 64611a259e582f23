#pragma once
// The one way the program loads a library while it runs: a library named as
// each system names it, a table of its functions filled by their names, and
// one sentence when it is missing. The window's SDL (hosts/sdl/sdl_library.h),
// the worksheet's cairo (export/sheet_libraries.h) and fontconfig
// (export/sheet_font.cpp) are tables of this kind:
//
//   #define CAIRO_FUNCTIONS(X) X(cairo_t*, cairo_create, (cairo_surface_t* target), (target)) ...
//   FRACTALES_LIBRARY_TABLE(CairoFunctions, CAIRO_FUNCTIONS)
//   inline constexpr LoadableLibrary kCairoLibrary{"the worksheet needs cairo", {"libcairo.so.2", ...}, "libcairo2"};
//   Checked<void> loaded = LoadOnce<CairoFunctions, kCairoLibrary>();
//   LoadedFunctions<CairoFunctions, kCairoLibrary>().cairo_create(surface);

#include <string>
#include <string_view>

#include "base/checked.h"
#include "system/shared_library.h"

namespace fractales {

// A library's file name on each system, by its version of the interface the
// program calls: the system's seam (shared_library_SYSTEM.cpp) takes its own.
struct LibraryNames {
  std::string_view soname;  // Linux and the other ELF systems: "libcairo.so.2"
  std::string_view dll;     // Windows: "libcairo-2.dll"
  std::string_view dylib;   // macOS, for a host that adds its seam: "libcairo.2.dylib"
};

struct LoadableLibrary {
  std::string_view need;     // what wants it, as the message begins: "the worksheet needs cairo"
  LibraryNames names;
  std::string_view package;  // Debian's package that brings it: "libcairo2"
};

// The library's file name on this system.
std::string_view LibraryFileName(const LoadableLibrary& library);

// The one sentence of a library that cannot be used, as the system words it:
// "the worksheet needs cairo (install the package libcairo2): REASON".
Failure MissingLibrary(const LoadableLibrary& library, std::string_view reason);

// Fills a table's functions from an opened library, by name; the names it
// does not find are listed for the message.
class FunctionFinder {
 public:
  explicit FunctionFinder(const SharedLibrary& library) : library_(library) {}

  template <typename Pointer>
  void Find(Pointer& slot, const char* name) {
    slot = reinterpret_cast<Pointer>(Address(name));
  }
  // "cairo_create, cairo_destroy": the functions the library lacks; empty when it has them all.
  const std::string& missing() const { return missing_; }

 private:
  void* Address(const char* name);
  const SharedLibrary& library_;
  std::string missing_;
};

// A table of a library's functions, from a list of
// X(result, name, (parameters), (arguments)), one for each function: a
// pointer of each function's own type, and their filling by name.
#define FRACTALES_LIBRARY_FUNCTION_POINTER(result, name, parameters, arguments) decltype(&::name) name = nullptr;
#define FRACTALES_LIBRARY_FUNCTION_FIND(result, name, parameters, arguments) finder.Find(name, #name);
#define FRACTALES_LIBRARY_TABLE(Table, LIST)                                  \
  struct Table {                                                              \
    LIST(FRACTALES_LIBRARY_FUNCTION_POINTER)                                  \
    void FindAll(FunctionFinder& finder) { LIST(FRACTALES_LIBRARY_FUNCTION_FIND) } \
  };

// Opens `library` by its name on this system and fills a Table with its
// functions; a library that is not there, or lacks a function, fails with
// MissingLibrary's sentence.
template <typename Table>
Checked<Table> LoadLibraryTable(const LoadableLibrary& library) {
  const std::string name(LibraryFileName(library));
  const Checked<SharedLibrary> opened = OpenSharedLibrary(name);
  if (!opened) return MissingLibrary(library, opened.message());
  FunctionFinder finder(*opened);
  Table table;
  table.FindAll(finder);
  if (!finder.missing().empty()) return MissingLibrary(library, name + " lacks " + finder.missing());
  return table;
}

// Says why a table is missing and ends the program: a call through a table
// whose loading failed, which the program's own checks keep from happening.
[[noreturn]] void StopWithoutLibrary(const Failure& failure);

// The table of `library`, loaded on the first call for the rest of the run;
// later calls give the same outcome. A library is never closed: its threads
// and handlers may outlive any one use of it.
template <typename Table, const LoadableLibrary& library>
const Checked<Table>& TableLoadedOnce() {
  static const Checked<Table> table = LoadLibraryTable<Table>(library);
  return table;
}

template <typename Table, const LoadableLibrary& library>
Checked<void> LoadOnce() {
  if (const Checked<Table>& loaded = TableLoadedOnce<Table, library>(); !loaded) return loaded.failure();
  return {};
}

// The functions, for the calls that go through the table; its host calls
// LoadOnce before any.
template <typename Table, const LoadableLibrary& library>
const Table& LoadedFunctions() {
  const Checked<Table>& loaded = TableLoadedOnce<Table, library>();
  if (!loaded) StopWithoutLibrary(loaded.failure());
  return *loaded;
}

}  // namespace fractales
