/*
 * Compares the range in blocks of bytes where SSE2 is available and looks each byte up in a table
 * otherwise. The table scan also finishes the block version's tail, so both builds return the same
 * pointer.
 */
#include "files/special_bytes.h"

#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr std::array<bool, 256> SpecialBytes = [] {
  std::array<bool, 256> special{};
  special[0x0D] = special[0x0A] = special[0x00] = special[0x1A] = true;
  return special;
}();

const unsigned char* FindSpecialByteSlowly(const unsigned char* from, const unsigned char* end) {
  while (from != end && !SpecialBytes[*from]) ++from;
  return from;
}

}  // namespace

#if defined(__SSE2__)

// Sixteen bytes at a time, four blocks to a turn: a long line is scanned at
// the speed the file system delivers it, not a byte per step.
const unsigned char* FindSpecialByte(const unsigned char* from, const unsigned char* end) {
  const __m128i cr = _mm_set1_epi8(0x0D);
  const __m128i lf = _mm_set1_epi8(0x0A);
  const __m128i nul = _mm_setzero_si128();
  const __m128i marker = _mm_set1_epi8(0x1A);
  auto specials = [&](const unsigned char* at) {
    // An unaligned load, as a run may start at any address.
    __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    return _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf)),
                        _mm_or_si128(_mm_cmpeq_epi8(bytes, nul), _mm_cmpeq_epi8(bytes, marker)));
  };
  while (end - from >= 64) {
    __m128i a = specials(from), b = specials(from + 16), c = specials(from + 32),
            d = specials(from + 48);
    // The merged mask tells only that some block has a hit, so `from` stays put and the next loop
    // finds the first.
    if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d))) != 0) break;
    from += 64;
  }
  while (end - from >= 16) {
    int found = _mm_movemask_epi8(specials(from));
    // Bit n stands for byte n: hits at bytes 5 and 9 give 0x220, whose lowest set bit is 5.
    if (found != 0) return from + __builtin_ctz(static_cast<unsigned>(found));
    from += 16;
  }
  // Fewer than 16 bytes are left, and a full load would read past `end`.
  return FindSpecialByteSlowly(from, end);
}

#else

const unsigned char* FindSpecialByte(const unsigned char* from, const unsigned char* end) {
  return FindSpecialByteSlowly(from, end);
}

#endif
