#pragma once
// The one way the program loads a library while it runs: a library named as
// each system names it, a table of its functions filled by their names, and
// one sentence when it is missing. The window's SDL (hosts/sdl/sdl_library.h),
// the worksheet's cairo (export/sheet_libraries.h) and fontconfig
// (export/sheet_font.cpp) are tables of this kind:
//
//   #define CAIRO_FUNCTIONS(X) X(cairo_t*, cairo_create, (cairo_surface_t* target), (target)) ...
//   struct CairoFunctions { CAIRO_FUNCTIONS(FRACTALES_LIBRARY_FUNCTION_POINTER) };
//   Checked<CairoFunctions> table = LoadLibraryTable<CairoFunctions>(kCairo, [](auto& table, FunctionFinder& finder) {
//     CAIRO_FUNCTIONS(FRACTALES_LIBRARY_FUNCTION_FIND)
//   });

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

// A table's members and their filling, from a list of
// X(result, name, (parameters), (arguments)), one for each function.
#define FRACTALES_LIBRARY_FUNCTION_POINTER(result, name, parameters, arguments) decltype(&::name) name = nullptr;
#define FRACTALES_LIBRARY_FUNCTION_FIND(result, name, parameters, arguments) finder.Find(table.name, #name);

// Opens `library` by its name on this system and fills a Table with `fill`,
// for the rest of the run; a library that is not there, or lacks a function,
// fails with MissingLibrary's sentence.
template <typename Table, typename Fill>
Checked<Table> LoadLibraryTable(const LoadableLibrary& library, Fill fill) {
  const std::string name(LibraryFileName(library));
  const Checked<SharedLibrary> opened = OpenSharedLibrary(name);
  if (!opened) return MissingLibrary(library, opened.message());
  FunctionFinder finder(*opened);
  Table table;
  fill(table, finder);
  if (!finder.missing().empty()) return MissingLibrary(library, name + " lacks " + finder.missing());
  return table;
}

// Says why a table is missing and ends the program: a call through a table
// whose loading failed, which the program's own checks keep from happening.
[[noreturn]] void StopWithoutLibrary(const Failure& failure);

// The functions of a table loaded once, for the calls that go through it.
template <typename Table>
const Table& LoadedTable(const Checked<Table>& loaded) {
  if (!loaded) StopWithoutLibrary(loaded.failure());
  return *loaded;
}

}  // namespace fractales
