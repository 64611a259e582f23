// Start-up against a bare C start, in the same run: each round starts the
// bare program, then each command, one after the other, so that the
// machine's load falls on all alike; the medians' ratios are printed.
//
//   start_up_bench BARE FRACTALES [ROUNDS]

#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

// The wall time of one run, standard output and error to /dev/null; -1 if it failed.
double RunMilliseconds(const std::vector<std::string>& command) {
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  int status = 0;
  const bool ran = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0 &&
                   waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  const auto end = std::chrono::steady_clock::now();
  posix_spawn_file_actions_destroy(&actions);
  return ran ? std::chrono::duration<double, std::milli>(end - start).count() : -1;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: start_up_bench BARE FRACTALES [ROUNDS]\n");
    return 2;
  }
  const std::string bare = argv[1], fractales = argv[2];
  const int rounds = argc > 3 ? std::atoi(argv[3]) : 200;
  const std::vector<std::vector<std::string>> commands = {
      {bare},
      {fractales, "--version"},
      {fractales, "--headless", "--keys", "F"},  // the gallery drawn, then the end
      {fractales, "render", "--figure", "2", "--orders", "3", "--out", "-"},
  };
  std::vector<std::vector<double>> times(commands.size());
  for (int round = 0; round < rounds; ++round) {
    for (std::size_t i = 0; i < commands.size(); ++i) {
      const double milliseconds = RunMilliseconds(commands[i]);
      if (milliseconds < 0) {
        std::fprintf(stderr, "start_up_bench: %s failed\n", commands[i].back().c_str());
        return 1;
      }
      times[i].push_back(milliseconds);
    }
  }
  const double reference = Median(times[0]);
  std::printf("start-up, medians of %d interleaved rounds: bare C start %.2f ms\n", rounds, reference);
  for (std::size_t i = 1; i < commands.size(); ++i) {
    std::string words;
    for (std::size_t w = 1; w < commands[i].size(); ++w) words += " " + commands[i][w];
    std::printf("  fractales%-42s %6.2f ms  %.2f x the bare start\n", words.c_str(), Median(times[i]), Median(times[i]) / reference);
  }
  return 0;
}
