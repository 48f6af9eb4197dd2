// SPDX-License-Identifier: MIT
#include "tovdump/text/cp437_text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/base/code_page_437.h"
#include "tovdump/text/utf8_text.h"

namespace {

// Each byte's character already in UTF-8 (at most three bytes: code page 437
// has nothing past U+FFFF), made once from the platform's table.
struct Utf8OfByte {
  char bytes[4];
  unsigned char length;
};

std::array<Utf8OfByte, 256> MakeUtf8OfByte() {
  std::array<Utf8OfByte, 256> table{};
  for (unsigned byte = 0; byte < 256; ++byte) {
    std::string text;
    AppendUtf8(text, Cp437Character(static_cast<unsigned char>(byte)));
    std::memcpy(table[byte].bytes, text.data(), text.size());
    table[byte].length = static_cast<unsigned char>(text.size());
  }
  return table;
}

// Made as the program starts (256 characters, a few microseconds), so that
// a conversion of each field does not pay for asking whether it is made yet.
const std::array<Utf8OfByte, 256> Utf8OfBytes = MakeUtf8OfByte();

}  // namespace

// How many of the eight bytes of `eight`, from the first, are printable
// ASCII (0x20 to 0x7E), which are their own characters in UTF-8: the lowest
// byte of the masks below that is marked is exact (a borrow only marks bytes
// above a marked one).
int PrintableAsciiLead(std::uint64_t eight) {
  constexpr std::uint64_t Ones = 0x0101010101010101u;
  constexpr std::uint64_t Highs = 0x8080808080808080u;
  std::uint64_t high = eight & Highs;
  std::uint64_t below = (eight - Ones * 0x20) & ~eight & Highs;  // a byte under 0x20
  std::uint64_t del = eight ^ (Ones * 0x7F);
  std::uint64_t isDel = (del - Ones) & ~del & Highs;
  std::uint64_t marked = high | below | isDel;
  return marked == 0 ? 8 : __builtin_ctzll(marked) / 8;
}

namespace {

// The eight bytes at `in` copied to `out` whole (there is room), answering
// how many of them, from the first, are printable ASCII and so count.
std::size_t CopyPrintableRun8(const char* in, char* out) {
  std::uint64_t eight;
  std::memcpy(&eight, in, sizeof eight);
  std::memcpy(out, &eight, sizeof eight);
  return static_cast<std::size_t>(PrintableAsciiLead(eight));
}

// One bit for each of the sixteen bytes at `in`, from the lowest, set where
// the byte is not printable ASCII: in one compare where the processor has
// SSE2 (every x86-64 does), as most of a question is runs of plain letters.
unsigned NotPrintable16(const char* in) {
#if defined(__SSE2__)
  __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
  // Signed compares: the bytes from 0x80 are negative, so neither above 0x1F.
  __m128i printable = _mm_and_si128(_mm_cmpgt_epi8(sixteen, _mm_set1_epi8(0x1F)),
                                    _mm_cmplt_epi8(sixteen, _mm_set1_epi8(0x7F)));
  return ~static_cast<unsigned>(_mm_movemask_epi8(printable)) & 0xFFFFu;
#else
  unsigned marked = 0;
  for (unsigned place = 0; place < 16; ++place) {
    auto byte = static_cast<unsigned char>(in[place]);
    if (byte < 0x20 || byte >= 0x7F) marked |= 1u << place;
  }
  return marked;
#endif
}

// The sixteen bytes at `in` copied whole to `out`, which has room; the
// caller counts how many of them hold.
void Store16(const char* in, char* out) {
  std::memcpy(out, in, 16);
}

char* WriteByte(unsigned char byte, char* out) {
  const Utf8OfByte& character = Utf8OfBytes[byte];
  std::memcpy(out, character.bytes, 4);  // the whole entry; the length says how much counts
  return out + character.length;
}

// The conversion of bytes that end where they end: the printable bytes
// at the front copied eight at a time, every other byte through the table.
char* WriteAsUtf8(std::string_view bytes, char* out) {
  const char* in = bytes.data();
  const std::size_t size = bytes.size();
  std::size_t at = 0;
  while (at < size) {
    if (at + 8 <= size) {
      std::size_t run = CopyPrintableRun8(in + at, out);
      out += run;
      at += run;
      if (run == 8) continue;
    }
    out = WriteByte(static_cast<unsigned char>(in[at++]), out);
  }
  return out;
}

// The conversion of bytes that may be read sixteen past any place before
// their end: sixteen at a time, each window's bytes that are not printable
// ASCII found in one compare and taken in turn through the table, the plain
// runs between them copied sixteen bytes at a time (what is copied past a
// run is overwritten or not counted).
char* WriteAsUtf8Padded(std::string_view bytes, char* out) {
  const char* in = bytes.data();
  const std::size_t size = bytes.size();
  for (std::size_t at = 0; at < size; at += 16) {
    const char* window = in + at;
    std::size_t width = std::min<std::size_t>(16, size - at);
    unsigned marked = NotPrintable16(window) & ((1u << width) - 1);
    std::size_t from = 0;
    for (; marked != 0; marked &= marked - 1) {
      auto place = static_cast<std::size_t>(__builtin_ctz(marked));
      Store16(window + from, out);
      out += place - from;
      out = WriteByte(static_cast<unsigned char>(window[place]), out);
      from = place + 1;
    }
    if (from == width) continue;
    Store16(window + from, out);
    out += width - from;
  }
  return out;
}

}  // namespace

char* WriteCp437AsUtf8(std::string_view bytes, char* out) {
  return WriteAsUtf8(bytes, out);
}

char* WriteCp437AsUtf8Padded(std::string_view bytes, char* out) {
  return WriteAsUtf8Padded(bytes, out);
}

void AppendCp437ToUtf8(std::string& text, std::string_view bytes) {
  // A piece at a time through a buffer, appended in one go.
  constexpr std::size_t Piece = 256;
  char buffer[Piece * 3 + 16];
  for (std::size_t start = 0; start < bytes.size(); start += Piece) {
    char* end = WriteCp437AsUtf8(bytes.substr(start, Piece), buffer);
    text.append(buffer, static_cast<std::size_t>(end - buffer));
  }
}

std::string Cp437ToUtf8(std::string_view bytes) {
  std::string text;
  AppendCp437ToUtf8(text, bytes);
  return text;
}

std::string Cp437AsShown(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (char c : bytes) AppendGlyph(text, static_cast<unsigned char>(c));
  return text;
}

namespace {

// Why the character at `place` (from 1) has no code page 437 byte.
Failure NoByteFor(std::size_t place, char32_t codePoint, bool notUtf8) {
  std::string text = "character " + std::to_string(place) + ": ";
  if (notUtf8) return text + "bytes that are not UTF-8";
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(codePoint));
  text += code;
  if (codePoint >= 0x20 && codePoint != 0x7F && !(codePoint >= 0x80 && codePoint < 0xA0)) {
    text += " '";
    AppendUtf8(text, codePoint);
    text += "'";
  }
  return text + (codePoint == 0 ? " (NUL), which no source line can hold"
                                : " has no byte in code page 437");
}

}  // namespace

Failure Utf8ToCp437(std::string_view utf8, std::string& bytes) {
  // Every character gives one byte and takes at least one, so the text's
  // length is room enough.
  bytes.resize(utf8.size());
  char* out = bytes.data();
  std::size_t place = 0;
  for (std::size_t at = 0; at < utf8.size();) {
    ++place;
    auto lead = static_cast<unsigned char>(utf8[at]);
    if (lead != 0 && lead < 0x80) {
      // ASCII, and the ASCII control characters, are bytes of the same value.
      *out++ = static_cast<char>(lead);
      ++at;
      continue;
    }
    char32_t character;
    std::size_t length;
    unsigned char byte;
    if (!DecodeUtf8Quickly(utf8, at, character, length)) {
      bytes.resize(static_cast<std::size_t>(out - bytes.data()));
      return NoByteFor(place, 0, true);
    }
    if (!Cp437ByteOf(character, byte)) {
      bytes.resize(static_cast<std::size_t>(out - bytes.data()));
      return NoByteFor(place, character, false);
    }
    *out++ = static_cast<char>(byte);
    at += length;
  }
  bytes.resize(static_cast<std::size_t>(out - bytes.data()));
  return {};
}
