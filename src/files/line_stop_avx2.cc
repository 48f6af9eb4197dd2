// The line scan thirty-two bytes at a time, with AVX2, for the processors that
// have it. Everything here is compiled for AVX2 and calls nothing that is not:
// legacy SSE code run between AVX instructions pays a state change each time,
// and a run once went 1.3 times slower that way.
#include <immintrin.h>

#include <cstdint>

#include "files/line_stop_scans.h"

#if defined(__x86_64__)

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

// True when none of the 128 bytes at `at` lies below 0x1B.
[[gnu::target("avx2")]] inline bool AllPlain128(const unsigned char* at) {
  __m256i lowest = _mm256_min_epu8(_mm256_min_epu8(Load32(at), Load32(at + 32)),
                                   _mm256_min_epu8(Load32(at + 64), Load32(at + 96)));
  // 0x1B minus the byte, held at 0: not 0 exactly for the bytes below 0x1B.
  __m256i below = _mm256_subs_epu8(_mm256_set1_epi8(FirstPlainByte), lowest);
  return _mm256_testz_si256(below, below) != 0;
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
  std::uint64_t stops = both(BytesEqual(low, NUL) | BytesEqual(low, EndMarker),
                             BytesEqual(high, NUL) | BytesEqual(high, EndMarker));
  std::uint64_t lfBefore = (lfs << 1) | (afterLf ? 1u : 0u);
  stops |= both(BytesEqual(low, CR), BytesEqual(high, CR)) & ~lfBefore;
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
                                                        const unsigned char* end,
                                                        bool& afterLf) {
  for (; from != end; ++from) {
    char byte = static_cast<char>(*from);
    if (byte == NUL || byte == EndMarker || (byte == CR && !afterLf)) return from;
    afterLf = byte == LF;
  }
  return from;
}

[[gnu::target("avx2")]] const unsigned char* ScanAvx2(const unsigned char* from,
                                                      const unsigned char* end, bool& afterLf) {
  if (end - from < 32) return ShortRange(from, end, afterLf);
  const unsigned char* start = from;
  // Most lines are short and end within their first 64 bytes.
  if (end - from >= 64) {
    if (StopIn64(from, afterLf)) return from;
  } else if (StopIn32(from, afterLf)) {
    return from;
  }
  while (end - from >= 128) {
    if (AllPlain128(from)) {
      afterLf = false;
      from += 128;
      continue;
    }
    for (int block = 0; block < 4; ++block) {
      if (StopIn32(from, afterLf)) return from;
    }
  }
  // Fewer than 128 bytes are left: at the end of a buffer in a long line they
  // are plain text, seen in one look at the last 128.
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

}  // namespace

// Compiled for every processor, and only passes on: the AVX2 code stays in
// functions of its own, which GCC would otherwise take as versions of this one.
const unsigned char* FindLineStopAvx2(const unsigned char* from, const unsigned char* end,
                                      bool& afterLf) {
  return ScanAvx2(from, end, afterLf);
}

#endif
