// Start-up against a bare C start, in the same run: each round starts the
// bare program, then each command, one after the other, so that the
// machine's load falls on all alike; each round's ratios to the bare start
// are printed as their median and quartiles, beside the medians' times.
//
//   start_up_bench BARE FRACTALES [ROUNDS]

#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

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

double Quantile(std::vector<double> values, double share) {
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5)];
}

double Median(const std::vector<double>& values) { return Quantile(values, 0.5); }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: start_up_bench BARE FRACTALES [ROUNDS]\n");
    return 2;
  }
  const std::string bare = argv[1], fractales = argv[2];
  const int rounds = argc > 3 ? std::atoi(argv[3]) : 200;
  char folder[] = "/tmp/start_up_bench.XXXXXX";
  if (!mkdtemp(folder)) {
    std::perror("start_up_bench: mkdtemp");
    return 1;
  }
  const std::string scratch = folder;
  // The PNG-writing commands write into a file as a user asks for them: a new
  // file (removed before each run, untimed), and the same file again, which
  // the file system replaces (ext4 writes a file renamed over another at once).
  const std::string fresh = scratch + "/new.png", again = scratch + "/again.png";
  const std::vector<std::vector<std::string>> commands = {
      {bare},
      {fractales, "--version"},
      {fractales, "--headless", "--keys", "F"},  // the gallery drawn, then the end
      {fractales, "render", "--figure", "2", "--orders", "3", "--out", "-"},
      {fractales, "render", "--figure", "1", "--orders", "1", "--out", fresh},
      {fractales, "render", "--figure", "1", "--orders", "1", "--out", again},
      {fractales, "--headless", "--keys", "F", "--screenshot", fresh},
  };
  std::vector<std::vector<double>> times(commands.size()), ratios(commands.size());
  for (int round = 0; round < rounds; ++round) {
    for (std::size_t i = 0; i < commands.size(); ++i) {
      std::remove(fresh.c_str());
      const double milliseconds = RunMilliseconds(commands[i]);
      if (milliseconds < 0) {
        std::fprintf(stderr, "start_up_bench: %s failed\n", commands[i].back().c_str());
        return 1;
      }
      times[i].push_back(milliseconds);
      ratios[i].push_back(milliseconds / times[0].back());
    }
  }
  std::remove(fresh.c_str());
  std::remove(again.c_str());
  rmdir(folder);
  double load[3] = {};
  getloadavg(load, 3);
  const double reference = Median(times[0]);
  std::printf("start-up, %d interleaved rounds, load average %.1f: bare C start %.2f ms (median)\n", rounds, load[0],
              reference);
  std::printf("  %-58s %9s  %s\n", "", "median", "x the bare start: median of the rounds' ratios (quartiles)");
  for (std::size_t i = 1; i < commands.size(); ++i) {
    std::string words;
    for (std::size_t w = 1; w < commands[i].size(); ++w) {
      const std::string& word = commands[i][w];
      words += " " + (word.starts_with(scratch) ? word.substr(scratch.size() + 1) : word);
    }
    std::printf("  fractales%-48s %6.2f ms  %.2f (%.2f-%.2f)\n", words.c_str(), Median(times[i]), Median(ratios[i]),
                Quantile(ratios[i], 0.25), Quantile(ratios[i], 0.75));
  }
  return 0;
}
