// The benchmarks' entry. `fractales_bench --tour-script` prints the key script
// of the whole tour instead, so that the program itself can be timed on it.

#include <benchmark/benchmark.h>

#include <cstring>
#include <iostream>

#include "tour_script.h"

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--tour-script") == 0) {
    std::cout << fractales::BuiltInTourScript() << "\n";
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
