// SPDX-License-Identifier: MIT
// The screen's share of a run: one update of the live line counter on the
// model, and the renderer's frame that shows it, next to a whole-grid frame;
// then one update of each counter through the console when standard output is
// redirected (sent to /dev/null).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "console/console.h"
#include "console/display_renderer.h"
#include "console/print_lines.h"
#include "console/screen_layouts.h"
#include "console/text_screen.h"

namespace {

// What the line counter does for every source line.
void UpdateCounter(TextScreen& screen, std::int64_t count) {
  SetCursor(screen, 9, 32);
  PrintText(screen, "Counting Lines :");
  PrintIntegerLine(screen, count);
}

void BM_CounterUpdate(benchmark::State& state) {
  TextScreen screen;
  ClearScreen(screen);
  std::int64_t count = 0;
  for (auto _ : state) {
    UpdateCounter(screen, ++count);
    benchmark::DoNotOptimize(screen.cells.data());
  }
}

void BM_CounterFrame(benchmark::State& state) {
  TextScreen screen;
  ClearScreen(screen);
  DisplayRenderer renderer;
  std::string out;
  RenderFrame(renderer, screen, out);
  std::int64_t count = 0;
  for (auto _ : state) {
    UpdateCounter(screen, ++count);
    out.clear();
    RenderFrame(renderer, screen, out);
    benchmark::DoNotOptimize(out.data());
  }
}

void BM_WholeGridFrame(benchmark::State& state) {
  TextScreen screen;
  ClearScreen(screen);
  for (int row = 1; row <= 24; ++row) {
    SetForeground(screen, 9 + row % 7);
    PrintText(screen, std::string(80, static_cast<char>('A' + row)));
  }
  DisplayRenderer renderer;
  std::string out;
  for (auto _ : state) {
    InvalidateDisplay(renderer);
    out.clear();
    RenderFrame(renderer, screen, out);
    benchmark::DoNotOptimize(out.data());
  }
}

// Standard output on /dev/null while it lives; the benchmark's own report
// comes back afterwards.
class OutputToNull {
 public:
  OutputToNull() : saved_(::dup(STDOUT_FILENO)) {
    int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDOUT_FILENO);
    ::close(null);
  }
  ~OutputToNull() {
    ::dup2(saved_, STDOUT_FILENO);
    ::close(saved_);
  }
  OutputToNull(const OutputToNull&) = delete;
  OutputToNull& operator=(const OutputToNull&) = delete;

 private:
  int saved_;
};

template <typename Show, typename Number>
void RedirectedCounter(benchmark::State& state, Show show, Number first) {
  std::fflush(stdout);
  OutputToNull redirected;
  Console console(ConsoleFacts{false, false}, Drawing::ModelOnly);
  Number count = first;
  for (auto _ : state) show(console, ++count);
}

void BM_RedirectedLineCounter(benchmark::State& state) {
  RedirectedCounter(state, ShowLineCounter, std::int64_t{100000});
}
void BM_RedirectedQuestionCounter(benchmark::State& state) {
  RedirectedCounter(state, ShowQuestionCounter, std::int16_t{0});
}

BENCHMARK(BM_CounterUpdate);
BENCHMARK(BM_RedirectedLineCounter);
BENCHMARK(BM_RedirectedQuestionCounter)->Iterations(32767);
BENCHMARK(BM_CounterFrame);
BENCHMARK(BM_WholeGridFrame);

}  // namespace

BENCHMARK_MAIN();
