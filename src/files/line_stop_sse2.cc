// SPDX-License-Identifier: MIT
// The line scan sixteen bytes at a time, with the SSE2 that every x86-64
// processor has.
#include "files/line_stop_scans.h"

#if defined(__x86_64__)

#include <emmintrin.h>

namespace {

constexpr char CR = 0x0D;
constexpr char LF = 0x0A;
constexpr char EndMarker = 0x1A;

__m128i Load16(const unsigned char* at) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

// Sixteen bytes at a time, and 64 at a time through text with no control byte
// at all.
const unsigned char* FindLineStopSse2(const unsigned char* from, const unsigned char* end,
                                      bool& afterLf) {
  const __m128i cr = _mm_set1_epi8(CR);
  const __m128i lf = _mm_set1_epi8(LF);
  const __m128i nul = _mm_setzero_si128();
  const __m128i marker = _mm_set1_epi8(EndMarker);
  auto special = [&](__m128i bytes) {
    return _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf)),
                        _mm_or_si128(_mm_cmpeq_epi8(bytes, nul), _mm_cmpeq_epi8(bytes, marker)));
  };
  while (end - from >= 16) {
    if (end - from >= 64) {
      __m128i any =
          _mm_or_si128(_mm_or_si128(special(Load16(from)), special(Load16(from + 16))),
                       _mm_or_si128(special(Load16(from + 32)), special(Load16(from + 48))));
      if (_mm_movemask_epi8(any) == 0) {
        afterLf = false;
        from += 64;
        continue;
      }
    }
    __m128i bytes = Load16(from);
    unsigned lfs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lf)));
    unsigned crs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, cr)));
    unsigned drops = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, nul), _mm_cmpeq_epi8(bytes, marker))));
    // A CR stops the line unless the byte before it is an LF of the line.
    unsigned lfBefore = (lfs << 1) | (afterLf ? 1u : 0u);
    unsigned stops = (drops | (crs & ~lfBefore)) & 0xFFFFu;
    if (stops != 0) {
      unsigned index = static_cast<unsigned>(__builtin_ctz(stops));
      afterLf = (lfBefore >> index) & 1u;
      return from + index;
    }
    afterLf = (lfs >> 15) & 1u;
    from += 16;
  }
  return FindLineStopByteByByte(from, end, afterLf);
}

}  // namespace

const LineStopScan Sse2LineStopScan = FindLineStopSse2;

#endif
