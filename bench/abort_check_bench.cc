// SPDX-License-Identifier: MIT
// The cost of the abort key's check between steps: one call on its own, and
// the count pass over a large source with and without the checks.
//
//   bench_abort_check [--benchmark_filter=...]
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "console/console.h"
#include "console/screen_layouts.h"
#include "files/source_passes.h"
#include "files/text_reader.h"
#include "platform/base/abort_key.h"

namespace {

// 29,820 lines of 7-line questions in a temporary file: about as many as a
// source may have (32767 lines at most).
class LargeSource {
 public:
  LargeSource() {
    char name[] = "/tmp/tovcomp-bench-XXXXXX";
    int fd = ::mkstemp(name);
    if (fd >= 0) ::close(fd);
    path_ = name;
    std::ofstream out(path_, std::ios::binary);
    for (int question = 1; question <= 4260; ++question) {
      out << "Which player of question " << question << " broke the record\r\n"
          << "of 714 home runs on April 8, 1974?\r\n"
          << "Willie Mays\r\nHank Aaron\r\nMickey Mantle\r\nRoger Maris\r\n2\r\n";
    }
  }
  ~LargeSource() { std::remove(path_.c_str()); }
  const char* Path() const { return path_.c_str(); }
  static constexpr std::int64_t Lines = 4260 * 7;

 private:
  std::string path_;
};

const LargeSource& Source() {
  static const LargeSource source;
  return source;
}

template <bool WithChecks>
inline void Step() {
  if constexpr (WithChecks) CheckAbortKey();
}

// The count pass's statements with four more checks per line than the
// operations make on entry, without the counter on the screen: the checks'
// share of a pass is the difference between the two.
template <bool WithChecks>
std::int64_t CountLines(TextReader& reader) {
  std::int64_t count = 0;
  while (!TextReaderAtEnd(reader)) {
    Step<WithChecks>();
    SkipTextLine(reader);
    Step<WithChecks>();
    ++count;
    Step<WithChecks>();
    benchmark::DoNotOptimize(count);
    Step<WithChecks>();
  }
  CloseTextReader(reader);
  return count;
}

template <bool WithChecks>
void BM_CountPass(benchmark::State& state) {
  AbortKeyTrap trap;
  for (auto _ : state) {
    TextReader reader = OpenTextReader(Source().Path(), 15000);
    if (CountLines<WithChecks>(reader) != LargeSource::Lines) state.SkipWithError("wrong count");
  }
  state.SetItemsProcessed(state.iterations() * LargeSource::Lines);
}
BENCHMARK(BM_CountPass<false>)->Name("CountPass/without_checks")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CountPass<true>)->Name("CountPass/with_checks")->Unit(benchmark::kMicrosecond);

// The program's own count pass, the line counter included (standard output
// is not the console here, so the counter goes out as text, to /dev/null).
void BM_CountSourceLines(benchmark::State& state) {
  AbortKeyTrap trap;
  int saved = ::dup(1);
  int null = ::open("/dev/null", O_WRONLY);
  ::dup2(null, 1);
  {
    Console console(ConsoleFacts{false, false}, Drawing::ModelOnly);
    for (auto _ : state) {
      TextReader reader = OpenTextReader(Source().Path(), 15000);
      CountSourceLines(reader, [&](std::int64_t n) { ShowLineCounter(console, n); });
    }
  }
  ::dup2(saved, 1);
  ::close(saved);
  ::close(null);
  state.SetItemsProcessed(state.iterations() * LargeSource::Lines);
}
BENCHMARK(BM_CountSourceLines)->Name("CountSourceLines/program")->Unit(benchmark::kMicrosecond);

// One check with nothing pressed: the whole cost is one load.
void BM_CheckAbortKey(benchmark::State& state) {
  AbortKeyTrap trap;
  for (auto _ : state) {
    CheckAbortKey();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CheckAbortKey);

}  // namespace

BENCHMARK_MAIN();
