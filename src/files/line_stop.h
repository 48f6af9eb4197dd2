// SPDX-License-Identifier: MIT
// The search for the next byte that stops a source line's run of kept bytes:
// a NUL (dropped), the end marker 0x1A, or a CR that ends the line. LFs, and a
// CR directly after an LF, are characters of the line and do not stop it.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

// The first stop in [from, end), or end when there is none. `afterLf` tells
// whether the byte before `from` was an LF of the line; on return it tells the
// same of the byte before the result. Made by the fastest scan the processor
// runs (line_stop_scans.h), chosen at the first call.
const unsigned char* FindLineStop(const unsigned char* from, const unsigned char* end,
                                  bool& afterLf);

// The most bytes the look at the start of a line takes in, 64 at a time.
inline constexpr std::size_t PlainLineLook = 128;

// A bit for each of the 64 bytes at `from` that lies below 0x1B.
inline std::uint64_t BytesBelowFirstPlain(const unsigned char* from) {
  std::uint64_t below = 0;
#if defined(__x86_64__)
  // A byte is below 0x1B when the lower of it and 0x1A is itself.
  const __m128i highest = _mm_set1_epi8(0x1A);
  for (std::size_t at = 0; at < 64; at += 16) {
    __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + at));
    auto mask = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(bytes, highest), bytes)));
    below |= std::uint64_t{mask} << at;
  }
#else
  for (std::size_t at = 0; at < 64; ++at) {
    if (from[at] < 0x1B) below |= std::uint64_t{1} << at;
  }
#endif
  return below;
}

// The usual line, found in one look with no call: the length of the line that
// starts at `from` when a CR stands among its first PlainLineLook bytes with
// no byte below 0x1B before it (no NUL, LF, end marker, nor a tab or other
// control byte), and a byte after that CR is among the `available` bytes at
// `from`; else PlainLineLook, and the line is left to FindLineStop.
inline std::size_t PlainLineLength(const unsigned char* from, std::size_t available) {
  constexpr unsigned char CR = 0x0D;
  for (std::size_t at = 0; at < PlainLineLook && at + 64 < available; at += 64) {
    std::uint64_t below = BytesBelowFirstPlain(from + at);
    if (below != 0) {
      std::size_t first = at + static_cast<std::size_t>(__builtin_ctzll(below));
      return from[first] == CR ? first : PlainLineLook;
    }
  }
  return PlainLineLook;
}
