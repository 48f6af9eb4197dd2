// SPDX-License-Identifier: MIT
#include "files/line_stop.h"

#include "files/line_stop_scans.h"
#include "platform/system/processor_features.h"

namespace {

constexpr unsigned char CR = 0x0D;
constexpr unsigned char LF = 0x0A;
constexpr unsigned char NUL = 0x00;
constexpr unsigned char EndMarker = 0x1A;

// Kept out of FindLineStop, whose every call would otherwise pay for the
// registers the making of the list needs.
[[gnu::noinline, gnu::cold]] LineStopScan ChooseFastestScan() {
  return RunnableLineStopScans().back().scan;
}

}  // namespace

const unsigned char* FindLineStopByteByByte(const unsigned char* from, const unsigned char* end,
                                            bool& afterLf) {
  for (; from != end; ++from) {
    unsigned char byte = *from;
    if (byte == NUL || byte == EndMarker || (byte == CR && !afterLf)) return from;
    afterLf = byte == LF;
  }
  return from;
}

std::vector<NamedLineStopScan> RunnableLineStopScans() {
  std::vector<NamedLineStopScan> scans{{"byte by byte", FindLineStopByteByByte}};
#if defined(__x86_64__)
  scans.push_back({"SSE2", Sse2LineStopScan});
  if (ProcessorRunsAvx2()) scans.push_back({"AVX2", Avx2LineStopScan});
#endif
  return scans;
}

const unsigned char* FindLineStop(const unsigned char* from, const unsigned char* end,
                                  bool& afterLf) {
  // Chosen once: the processor does not change during a run.
  static const LineStopScan Fastest = ChooseFastestScan();
  return Fastest(from, end, afterLf);
}
