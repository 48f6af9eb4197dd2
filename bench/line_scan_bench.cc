// SPDX-License-Identifier: MIT
// The text reader's line scan, in bytes per second, on three kinds of line:
// plain text, lines full of LF characters, and lines full of NUL bytes. The
// source is served from memory, so the figure is the reader's alone. Then each
// scan this processor runs, alone, over one 15000-byte block.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "files/line_stop_scans.h"
#include "files/text_reader.h"
#include "platform/system/file_system.h"

namespace {

std::string gSource;
std::size_t gOffset = 0;

int MemoryOpen(const char*, int, mode_t) {
  gOffset = 0;
  return 1000;
}
ssize_t MemoryRead(int, void* into, std::size_t count) {
  std::size_t n = std::min(count, gSource.size() - gOffset);
  std::memcpy(into, gSource.data() + gOffset, n);
  gOffset += n;
  return static_cast<ssize_t>(n);
}
ssize_t NoWrite(int, const void*, std::size_t) {
  return -1;
}
off_t NoSeek(int, off_t, int) {
  return -1;
}
int MemoryClose(int) {
  return 0;
}
int NoUnlink(const char*) {
  return -1;
}
int NoRename(const char*, const char*) {
  return -1;
}
int NoSync(int) {
  return -1;
}
int NoSetAttribute(int, const char*, const void*, std::size_t, int) {
  return -1;
}
ssize_t NoGetAttribute(int, const char*, void*, std::size_t) {
  return -1;
}
int NoRemoveAttribute(int, const char*) {
  return -1;
}
int NoLink(int, const char*, int, const char*, int) {
  return -1;
}
int NoChown(int, uid_t, gid_t) {
  return -1;
}
const FileSystemCalls MemoryCalls{
    MemoryOpen, MemoryRead, NoWrite, NoSeek, MemoryClose, NoUnlink, NoRename, NoSync,
    NoSetAttribute, NoGetAttribute, NoRemoveAttribute, NoLink, NoChown,
    // A file replaced whole: none is, in memory.
    SystemFileCalls().mkostemp, SystemFileCalls().fchmod, SystemFileCalls().rename,
    SystemFileCalls().fstat, SystemFileCalls().stat, SystemFileCalls().realpath};

// 4 MiB of lines of `length` bytes made of `pattern`, CR LF after each.
std::string Lines(const std::string& pattern, std::size_t length) {
  std::string line;
  while (line.size() < length) line += pattern;
  line.resize(length);
  if (line.back() == '\n') line.back() = '.';  // an LF right before the CR would join the lines
  line += "\r\n";
  std::string source;
  while (source.size() < (4u << 20)) source += line;
  return source;
}

void ScanLines(benchmark::State& state, const std::string& source, bool keep) {
  gSource = source;
  UseFileSystemCalls(&MemoryCalls);
  std::string line;
  for (auto _ : state) {
    TextReader reader = OpenTextReader("SOURCE", 15000);
    while (!TextReaderAtEnd(reader)) {
      if (keep) {
        ReadTextLine(reader, line);
      } else {
        SkipTextLine(reader);
      }
    }
    CloseTextReader(reader);
  }
  UseFileSystemCalls(nullptr);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * source.size()));
}

void BM_CountPlainLines(benchmark::State& state) {
  ScanLines(state, Lines("the quick brown fox ", static_cast<std::size_t>(state.range(0))), false);
}
void BM_ReadPlainLines(benchmark::State& state) {
  ScanLines(state, Lines("the quick brown fox ", static_cast<std::size_t>(state.range(0))), true);
}
void BM_ReadLfHeavyLines(benchmark::State& state) {
  ScanLines(state, Lines("ab\n", static_cast<std::size_t>(state.range(0))), true);
}
void BM_ReadNulHeavyLines(benchmark::State& state) {
  ScanLines(state, Lines(std::string("ab\0", 3), static_cast<std::size_t>(state.range(0))), true);
}

BENCHMARK(BM_CountPlainLines)->Arg(60)->Arg(8000)->Arg(32766);
BENCHMARK(BM_ReadPlainLines)->Arg(60)->Arg(8000)->Arg(32766);
BENCHMARK(BM_ReadLfHeavyLines)->Arg(60)->Arg(8000);
BENCHMARK(BM_ReadNulHeavyLines)->Arg(60)->Arg(8000);

// Every stop of one block of `source`, found by `scan`, as the reader asks.
void ScanBlock(benchmark::State& state, LineStopScan scan, const std::string& source) {
  const auto* block = reinterpret_cast<const unsigned char*>(source.data());
  const unsigned char* end = block + std::min<std::size_t>(source.size(), 15000);
  for (auto _ : state) {
    bool afterLf = false;
    for (const unsigned char* at = block; at != end;) {
      at = scan(at, end, afterLf);
      if (at != end) ++at;
      benchmark::DoNotOptimize(at);
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * (end - block)));
}

void RegisterScans() {
  static const std::string Kinds[][2] = {
      {"plain 8000", Lines("the quick brown fox ", 8000)},
      {"realistic 40", Lines("the quick brown fox ", 40)},
      {"LF-heavy 8000", Lines("ab\n", 8000)},
  };
  for (const NamedLineStopScan& scan : RunnableLineStopScans()) {
    for (const auto& kind : Kinds) {
      std::string name = std::string("BM_Scan/") + scan.name + "/" + kind[0];
      benchmark::RegisterBenchmark(name.c_str(), [scan, &kind](benchmark::State& state) {
        ScanBlock(state, scan.scan, kind[1]);
      });
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  RegisterScans();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
