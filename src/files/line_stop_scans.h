// SPDX-License-Identifier: MIT
// The ways of scanning for a line stop (line_stop.h). They give the same
// answer on every buffer; they differ in how many bytes they look at per step
// and in the processor they need. FindLineStop takes the fastest one that
// runs here.
#pragma once

#include <vector>

using LineStopScan = const unsigned char* (*)(const unsigned char* from, const unsigned char* end,
                                              bool& afterLf);

// One byte at a time: the line rule as it reads, the reference of the others.
const unsigned char* FindLineStopByteByByte(const unsigned char* from, const unsigned char* end,
                                            bool& afterLf);

#if defined(__x86_64__)
// Sixteen bytes at a time, 64 at a time through text with no CR, LF, NUL or
// 0x1A: every x86-64 processor.
extern const LineStopScan Sse2LineStopScan;
// Sixty-four bytes for the first look, then 128 or 256 at a time through text
// with no byte below 0x1B: only on a processor with AVX2. Self-contained, so
// that no legacy SSE code runs between its AVX instructions.
extern const LineStopScan Avx2LineStopScan;
#endif

struct NamedLineStopScan {
  const char* name;
  LineStopScan scan;
};

// The scans this processor runs, from the reference to the fastest.
std::vector<NamedLineStopScan> RunnableLineStopScans();
