// The screen's share of a run: one update of the live line counter on the
// model, and the renderer's frame that shows it, next to a whole-grid frame.
#include <benchmark/benchmark.h>

#include <string>

#include "console/display_renderer.h"
#include "console/print_lines.h"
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
    benchmark::DoNotOptimize(screen.Cells.data());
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

BENCHMARK(BM_CounterUpdate);
BENCHMARK(BM_CounterFrame);
BENCHMARK(BM_WholeGridFrame);

}  // namespace

BENCHMARK_MAIN();
