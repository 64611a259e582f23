// libFuzzer entry: see CheckFigureLinkInputWithinBound in fuzz_entries.h.

#include "fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fractales::fuzz::RunCheck(fractales::fuzz::CheckFigureLinkInputWithinBound, data, size);
}
