// SPDX-License-Identifier: MIT
// The search for the next byte that stops a source line's run of kept bytes:
// a NUL (dropped), the end marker 0x1A, or a CR that ends the line. LFs, and a
// CR directly after an LF, are characters of the line and do not stop it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

// The first stop in [from, end), or end when there is none. `afterLf` tells
// whether the byte before `from` was an LF of the line; on return it tells the
// same of the byte before the result. Made by the fastest scan the processor
// runs (line_stop_scans.h), chosen at the first call.
const unsigned char* FindLineStop(const unsigned char* from, const unsigned char* end,
                                  bool& afterLf);

// The bytes one look at the start of a line takes in: PlainLineLength reads
// this many.
inline constexpr std::size_t PlainLineLook = 64;

// The usual line, found in one look with no call: the length of the line that
// starts at `from` when a CR stands among its first 64 bytes with no byte
// below 0x1B before it (no NUL, LF, end marker, nor a tab or other control
// byte); else PlainLineLook, and the line is left to FindLineStop. The 64
// bytes from `from` on must be readable.
inline std::size_t PlainLineLength(const unsigned char* from) {
  constexpr unsigned char CR = 0x0D;
  std::uint64_t below = 0;  // a bit for each byte below 0x1B
#if defined(__x86_64__)
  // A byte is below 0x1B when the lower of it and 0x1A is itself.
  const __m128i highest = _mm_set1_epi8(0x1A);
  for (std::size_t at = 0; at < PlainLineLook; at += 16) {
    __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + at));
    auto mask = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(bytes, highest), bytes)));
    below |= std::uint64_t{mask} << at;
  }
  if (below == 0) return PlainLineLook;
  auto first = static_cast<std::size_t>(__builtin_ctzll(below));
#else
  // Eight bytes at a time: a borrow that crosses into the next byte comes
  // only from a byte that already answers, so the first answer is exact.
  constexpr std::uint64_t Ones = 0x0101010101010101u;
  std::size_t first = PlainLineLook;
  for (std::size_t at = 0; at < PlainLineLook && first == PlainLineLook; at += 8) {
    std::uint64_t word;
    std::memcpy(&word, from + at, 8);
    below = (word - Ones * 0x1B) & ~word & Ones * 0x80;
    if (below != 0) first = at + static_cast<std::size_t>(__builtin_ctzll(below)) / 8;
  }
  if (first == PlainLineLook) return PlainLineLook;
#endif
  return from[first] == CR ? first : PlainLineLook;
}
