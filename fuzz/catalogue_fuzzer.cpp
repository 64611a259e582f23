// libFuzzer entry: see CheckCatalogueInput in fuzz_entries.h.

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz_entries.h"

// Checks the fuzzer's bytes as text, without copying them, and turns a problem found into a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto problem = fractales::fuzz::CheckCatalogueInput(std::string_view(reinterpret_cast<const char*>(data), size));
  if (problem) {
    std::fprintf(stderr, "%s\n", problem->c_str());
    // Aborting is what makes libFuzzer report and save the input.
    std::abort();
  }
  return 0;
}
