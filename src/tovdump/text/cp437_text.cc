// SPDX-License-Identifier: MIT
#include "tovdump/text/cp437_text.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>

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

const std::array<Utf8OfByte, 256>& Utf8OfBytes() {
  static const std::array<Utf8OfByte, 256> Table = MakeUtf8OfByte();
  return Table;
}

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

char* WriteCp437AsUtf8(std::string_view bytes, char* out) {
  const std::array<Utf8OfByte, 256>& table = Utf8OfBytes();
  std::size_t at = 0;
  while (at < bytes.size()) {
    std::uint64_t eight;
    if (at + sizeof eight <= bytes.size()) {
      // The printable ASCII bytes that lead go as they are, all eight copied
      // (there is room), the places moved on by how many count.
      std::memcpy(&eight, bytes.data() + at, sizeof eight);
      int lead = PrintableAsciiLead(eight);
      std::memcpy(out, &eight, sizeof eight);
      out += lead;
      at += static_cast<std::size_t>(lead);
      if (lead == 8) continue;
    }
    const Utf8OfByte& character = table[static_cast<unsigned char>(bytes[at++])];
    std::memcpy(out, character.bytes, 4);  // the whole entry; the length says how much counts
    out += character.length;
  }
  return out;
}

void AppendCp437ToUtf8(std::string& text, std::string_view bytes) {
  // A piece at a time through a buffer, appended in one go.
  constexpr std::size_t Piece = 256;
  char buffer[Piece * 3 + 8];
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
