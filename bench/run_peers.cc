// SPDX-License-Identifier: MIT
// Runs one of tovdump's modes and the program that does the same job outside
// it (its peer) side by side, in rounds, and prints the figures: the median
// wall time of each, the ratio tovdump / peer taken within each round as
// median [lowest-highest], and the peak resident memory of each. The two take
// turns to go first; standard output is /dev/null. The first run of each,
// which warms the page cache, shows its standard error (an import's notes);
// the measured runs send it to /dev/null too, so that the table is not broken
// up by the same notes once a round.
//
//   run_peers ROUNDS LABEL -- TOVDUMP ARGS... -- PEER ARGS...
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Run {
  double seconds = 0;
  long peakKiB = 0;
};

// Whether a run's standard error is shown or sent to /dev/null.
enum class Notes { Shown, Dropped };

// Runs `argv` with standard output on /dev/null; exits the benchmark when it
// cannot be run at all. The status is not looked at: --diff of two different
// databases ends 1 by design.
Run RunOnce(const std::vector<char*>& argv, Notes notes = Notes::Dropped) {
  auto start = std::chrono::steady_clock::now();
  pid_t child = ::fork();
  if (child == 0) {
    int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDOUT_FILENO);
    int error = notes == Notes::Dropped ? ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3) : -1;
    if (notes == Notes::Dropped) ::dup2(null, STDERR_FILENO);
    ::execvp(argv[0], argv.data());
    if (error >= 0) ::dup2(error, STDERR_FILENO);  // the failure to start is shown
    std::perror(argv[0]);
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  if (child < 0 || ::wait4(child, &status, 0, &usage) < 0) {
    std::perror("run_peers");
    std::exit(1);
  }
  auto end = std::chrono::steady_clock::now();
  if (WIFEXITED(status) && WEXITSTATUS(status) == 127) std::exit(1);
  return {std::chrono::duration<double>(end - start).count(), usage.ru_maxrss};
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::string Time(double seconds) {
  char text[32];
  if (seconds < 0.1) {
    std::snprintf(text, sizeof text, "%.1f ms", seconds * 1000);
  } else {
    std::snprintf(text, sizeof text, "%.0f ms", seconds * 1000);
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> tovdump;
  std::vector<char*> peer;
  int rounds = argc > 1 ? std::atoi(argv[1]) : 0;
  int at = 4;
  if (argc < 6 || rounds < 1 || std::strcmp(argv[3], "--") != 0) {
    std::fprintf(stderr, "usage: run_peers ROUNDS LABEL -- TOVDUMP ARGS... -- PEER ARGS...\n");
    return 2;
  }
  for (; at < argc && std::strcmp(argv[at], "--") != 0; ++at) tovdump.push_back(argv[at]);
  for (++at; at < argc; ++at) peer.push_back(argv[at]);
  if (tovdump.empty() || peer.empty()) {
    std::fprintf(stderr, "run_peers: a command on each side of --\n");
    return 2;
  }
  tovdump.push_back(nullptr);
  peer.push_back(nullptr);
  // One run of each first, so that both start from the page cache; its notes
  // are shown, once.
  RunOnce(tovdump, Notes::Shown);
  RunOnce(peer, Notes::Shown);
  std::vector<double> ours;
  std::vector<double> theirs;
  std::vector<double> ratios;
  long ourPeak = 0;
  long theirPeak = 0;
  for (int round = 0; round < rounds; ++round) {
    Run mine;
    Run other;
    if (round % 2 == 0) {
      mine = RunOnce(tovdump);
      other = RunOnce(peer);
    } else {
      other = RunOnce(peer);
      mine = RunOnce(tovdump);
    }
    ours.push_back(mine.seconds);
    theirs.push_back(other.seconds);
    ratios.push_back(mine.seconds / other.seconds);
    ourPeak = std::max(ourPeak, mine.peakKiB);
    theirPeak = std::max(theirPeak, other.peakKiB);
  }
  std::printf("%-44s %9s %9s  %.2f [%.2f-%.2f]  %5.1f MiB %5.1f MiB\n", argv[2],
              Time(Median(ours)).c_str(), Time(Median(theirs)).c_str(), Median(ratios),
              *std::min_element(ratios.begin(), ratios.end()),
              *std::max_element(ratios.begin(), ratios.end()), static_cast<double>(ourPeak) / 1024,
              static_cast<double>(theirPeak) / 1024);
  return 0;
}
