// SPDX-License-Identifier: MIT
// The line scan thirty-two bytes at a time, with AVX2, for the processors that
// have it. Everything here is compiled for AVX2 and calls nothing that is not:
// legacy SSE code run between AVX instructions pays a state change each time,
// and a run once went 1.3 times slower that way.
#include "files/line_stop_scans.h"

#if defined(__x86_64__)

#include <immintrin.h>

#include <cstdint>

namespace {

constexpr char CR = 0x0D;
constexpr char LF = 0x0A;
constexpr char NUL = 0x00;
constexpr char EndMarker = 0x1A;
// CR, LF, NUL and 0x1A all lie below this byte: a block with no byte below it
// holds no stop and no LF.
constexpr char FirstPlainByte = 0x1B;

[[gnu::target("avx2")]] inline __m256i Load32(const unsigned char* at) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
}

[[gnu::target("avx2")]] inline std::uint32_t BytesEqual(__m256i bytes, char value) {
  return static_cast<std::uint32_t>(
      _mm256_movemask_epi8(_mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(value))));
}

// The lowest of the 128 bytes at `at`, in each of 32 places.
[[gnu::target("avx2")]] inline __m256i Lowest128(const unsigned char* at) {
  return _mm256_min_epu8(_mm256_min_epu8(Load32(at), Load32(at + 32)),
                         _mm256_min_epu8(Load32(at + 64), Load32(at + 96)));
}

[[gnu::target("avx2")]] inline bool NoneBelowFirstPlain(__m256i lowest) {
  // 0x1B minus the byte, held at 0: not 0 exactly for the bytes below 0x1B.
  __m256i below = _mm256_subs_epu8(_mm256_set1_epi8(FirstPlainByte), lowest);
  return _mm256_testz_si256(below, below) != 0;
}

// True when none of the 128 bytes at `at` lies below 0x1B.
[[gnu::target("avx2")]] inline bool AllPlain128(const unsigned char* at) {
  return NoneBelowFirstPlain(Lowest128(at));
}

// The first 128-byte block from `block` on, in steps of 128, that holds a
// byte below 0x1B or starts after `last`. After a first plain block, two are
// looked at together while both fit: a long line is mostly such blocks.
[[gnu::target("avx2")]] inline const unsigned char* PastPlainBlocks(const unsigned char* block,
                                                                    const unsigned char* last) {
  if (block > last || !AllPlain128(block)) return block;
  block += 128;
  while (block + 128 <= last &&
         NoneBelowFirstPlain(_mm256_min_epu8(Lowest128(block), Lowest128(block + 128)))) {
    block += 256;
  }
  while (block <= last && AllPlain128(block)) block += 128;
  return block;
}

// Looks at the 32 bytes at `at`: true with `at` moved to the first stop among
// them, else false with `at` moved past them. `afterLf` follows either way.
[[gnu::target("avx2")]] inline bool StopIn32(const unsigned char*& at, bool& afterLf) {
  __m256i bytes = Load32(at);
  std::uint32_t lfs = BytesEqual(bytes, LF);
  std::uint32_t stops = BytesEqual(bytes, NUL) | BytesEqual(bytes, EndMarker);
  // A CR stops the line unless the byte before it is an LF of the line.
  std::uint64_t lfBefore = (std::uint64_t{lfs} << 1) | (afterLf ? 1u : 0u);
  stops |= BytesEqual(bytes, CR) & ~static_cast<std::uint32_t>(lfBefore);
  if (stops == 0) {
    afterLf = (lfs >> 31) != 0;
    at += 32;
    return false;
  }
  unsigned index = static_cast<unsigned>(__builtin_ctz(stops));
  afterLf = ((lfBefore >> index) & 1u) != 0;
  at += index;
  return true;
}

// As StopIn32, for the 64 bytes at `at`.
[[gnu::target("avx2")]] inline bool StopIn64(const unsigned char*& at, bool& afterLf) {
  __m256i low = Load32(at);
  __m256i high = Load32(at + 32);
  auto both = [](std::uint32_t lowBits, std::uint32_t highBits) {
    return std::uint64_t{lowBits} | (std::uint64_t{highBits} << 32);
  };
  std::uint64_t lfs = both(BytesEqual(low, LF), BytesEqual(high, LF));
  std::uint64_t crs = both(BytesEqual(low, CR), BytesEqual(high, CR));
  std::uint64_t stops = both(BytesEqual(low, NUL) | BytesEqual(low, EndMarker),
                             BytesEqual(high, NUL) | BytesEqual(high, EndMarker));
  // The usual line: a CR with no LF, NUL or 0x1A before it. Its place then
  // follows from the CRs alone, and the next line need not wait for the rest.
  if (crs != 0) {
    unsigned first = static_cast<unsigned>(__builtin_ctzll(crs));
    bool clear = ((lfs | stops) & ((std::uint64_t{1} << first) - 1)) == 0;
    if (clear && (first != 0 || !afterLf)) {
      afterLf = false;
      at += first;
      return true;
    }
  }
  std::uint64_t lfBefore = (lfs << 1) | (afterLf ? 1u : 0u);
  stops |= crs & ~lfBefore;
  if (stops == 0) {
    afterLf = (lfs >> 63) != 0;
    at += 64;
    return false;
  }
  unsigned index = static_cast<unsigned>(__builtin_ctzll(stops));
  afterLf = ((lfBefore >> index) & 1u) != 0;
  at += index;
  return true;
}

// The stops among the last bytes before `end`, from `from` on, fewer than 32,
// found in the 32 bytes that end at `end`: the ones before `from` were looked
// at already and are left out, and so is what they say about LFs, which
// `afterLf` tells.
[[gnu::target("avx2")]] inline const unsigned char* LastStop(const unsigned char* from,
                                                             const unsigned char* end,
                                                             bool& afterLf) {
  const unsigned char* window = end - 32;
  auto skipped = static_cast<unsigned>(from - window);
  __m256i bytes = Load32(window);
  std::uint32_t lfs = BytesEqual(bytes, LF);
  std::uint32_t stops = (BytesEqual(bytes, NUL) | BytesEqual(bytes, EndMarker)) >> skipped;
  std::uint64_t lfBefore = (std::uint64_t{lfs >> skipped} << 1) | (afterLf ? 1u : 0u);
  stops |= (BytesEqual(bytes, CR) >> skipped) & ~static_cast<std::uint32_t>(lfBefore);
  if (stops == 0) {
    afterLf = (lfs >> 31) != 0;
    return end;
  }
  unsigned index = static_cast<unsigned>(__builtin_ctz(stops));
  afterLf = ((lfBefore >> index) & 1u) != 0;
  return from + index;
}

// A range of fewer than 32 bytes.
[[gnu::target("avx2")]] const unsigned char* ShortRange(const unsigned char* from,
                                                        const unsigned char* end, bool& afterLf) {
  for (; from != end; ++from) {
    char byte = static_cast<char>(*from);
    if (byte == NUL || byte == EndMarker || (byte == CR && !afterLf)) return from;
    afterLf = byte == LF;
  }
  return from;
}

// Fewer than 128 bytes are left of a scan that began at `start`: at the end
// of a buffer in a long line they are plain text, seen in one look at the
// last 128.
[[gnu::target("avx2")]] inline const unsigned char* ScanTail(const unsigned char* start,
                                                             const unsigned char* from,
                                                             const unsigned char* end,
                                                             bool& afterLf) {
  if (from == end) return end;
  if (end - start >= 128 && AllPlain128(end - 128)) {
    afterLf = false;
    return end;
  }
  while (end - from >= 32) {
    if (StopIn32(from, afterLf)) return from;
  }
  return from == end ? end : LastStop(from, end, afterLf);
}

[[gnu::target("avx2")]] inline const unsigned char* Scan(const unsigned char* from,
                                                         const unsigned char* end, bool& afterLf) {
  if (end - from < 32) return ShortRange(from, end, afterLf);
  const unsigned char* start = from;
  // Most lines are short and end within their first 64 bytes.
  if (end - from >= 64) {
    if (StopIn64(from, afterLf)) return from;
  } else if (StopIn32(from, afterLf)) {
    return from;
  }
  // Blocks of 128 bytes that start on a 32-byte boundary, so that no load is
  // split across two cache lines: a block may start up to 31 bytes before
  // `from`, among bytes already looked at (at least 32 lie behind `from`).
  for (;;) {
    const unsigned char* aligned = from - (reinterpret_cast<std::uintptr_t>(from) & 31);
    if (end - aligned < 128) break;
    const unsigned char* block = PastPlainBlocks(aligned, end - 128);
    if (block != aligned) {
      afterLf = false;
      from = block;
    }
    if (end - block < 128) break;
    // A byte below 0x1B lies in the block: the rest of it is looked at closely.
    const unsigned char* blockEnd = block + 128;
    while (from < blockEnd && end - from >= 32) {
      if (StopIn32(from, afterLf)) return from;
    }
    if (from < blockEnd) break;  // fewer than 32 bytes are left
  }
  return ScanTail(start, from, end, afterLf);
}

// Scan with the LF state in a register rather than in the caller's memory.
[[gnu::target("avx2")]] const unsigned char* ScanAvx2(const unsigned char* from,
                                                      const unsigned char* end, bool& afterLf) {
  bool lf = afterLf;
  const unsigned char* stop = Scan(from, end, lf);
  afterLf = lf;
  return stop;
}

}  // namespace

// The AVX2 code stays in functions of its own: the scan is reached only
// through this pointer, taken by a processor that runs it.
const LineStopScan Avx2LineStopScan = ScanAvx2;

#endif
