// SPDX-License-Identifier: MIT
#include "tovdump/records/source_line.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "tovdump/records/record_fields.h"

namespace {

// Finds the bytes a source line cannot carry and turns a field into its line. Both searches pass
// over clean stretches eight bytes at a time and look at single bytes only where a block holds a
// suspect or fewer than eight remain.
constexpr char CR = '\r';
constexpr char LF = '\n';
constexpr char NUL = '\0';
constexpr char EndMarker = '\x1A';

// Whether none of the eight bytes of `eight` is a NUL, a 0x1A or a CR: the
// bytes that may be unwritable, looked for eight at a time.
bool NoneMayBeUnwritable(std::uint64_t eight) {
  constexpr std::uint64_t Ones = 0x0101010101010101u;
  constexpr std::uint64_t Highs = 0x8080808080808080u;
  auto hasZero = [](std::uint64_t v) { return ((v - Ones) & ~v & Highs) != 0; };
  return !hasZero(eight) && !hasZero(eight ^ (Ones * 0x1A)) && !hasZero(eight ^ (Ones * 0x0D));
}

#if defined(__SSE2__)
// Whether any of the sixteen bytes at `at` is a NUL, a 0x1A or a CR.
bool AnyMayBeUnwritable16(const char* at) {
  __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  __m128i found = _mm_or_si128(_mm_cmpeq_epi8(sixteen, _mm_setzero_si128()),
                               _mm_or_si128(_mm_cmpeq_epi8(sixteen, _mm_set1_epi8(EndMarker)),
                                            _mm_cmpeq_epi8(sixteen, _mm_set1_epi8(CR))));
  return _mm_movemask_epi8(found) != 0;
}
#endif

}  // namespace

bool MayHoldUnwritableBytes(std::string_view text) {
  std::size_t at = 0;
#if defined(__SSE2__)
  // Thirty-two bytes at a time where the processor has SSE2 (every x86-64
  // does), the last few in the sixteen that end the text, looked at again in
  // part: the look runs over every record an export writes.
  if (text.size() >= 16) {
    const char* bytes = text.data();
    for (; at + 32 <= text.size(); at += 32) {
      if (AnyMayBeUnwritable16(bytes + at) || AnyMayBeUnwritable16(bytes + at + 16)) return true;
    }
    if (at + 16 <= text.size() && AnyMayBeUnwritable16(bytes + at)) return true;
    return at < text.size() && AnyMayBeUnwritable16(bytes + text.size() - 16);
  }
#endif
  for (std::uint64_t eight; at + sizeof eight <= text.size(); at += sizeof eight) {
    std::memcpy(&eight, text.data() + at, sizeof eight);
    if (!NoneMayBeUnwritable(eight)) return true;
  }
  for (; at < text.size(); ++at) {
    if (text[at] == NUL || text[at] == EndMarker || text[at] == CR) return true;
  }
  return false;
}

std::size_t FirstUnwritableByte(std::string_view text, std::string_view& why) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    std::uint64_t eight;
    // After a CR that is allowed, this resumes from the next byte, so blocks need not start at
    // multiples of eight.
    while (at + sizeof eight <= text.size()) {
      std::memcpy(&eight, text.data() + at, sizeof eight);
      if (!NoneMayBeUnwritable(eight)) break;
      at += sizeof eight;
    }
    if (at >= text.size()) break;
    char byte = text[at];
    if (byte == NUL) {
      why = "a NUL byte, which the compiler drops from every line";
    } else if (byte == EndMarker) {
      // At place 0 there is no byte before, so a CR there counts as unwritable.
      why = "a 0x1A byte, which ends the source's data";
    } else if (byte == CR && (at == 0 || text[at - 1] != LF)) {
      why = "a CR that does not follow an LF, which would end the line";
    } else {
      continue;
    }
    return at;
  }
  return std::string_view::npos;
}

void AppendSourceLine(std::string& source, std::string_view field) {
  std::string_view line = SignificantBytes(field);
  source += line;
  if (!line.empty() && line.back() == LF) source += ' ';
}

std::string SourceLineFor(std::string_view field) {
  std::string line;
  AppendSourceLine(line, field);
  return line;
}
