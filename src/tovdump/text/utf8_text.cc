// SPDX-License-Identifier: MIT
#include "tovdump/text/utf8_text.h"

#include <cstdint>
#include <cstring>

namespace {

// Decodes UTF-8 strictly and finds where a text stops being UTF-8. FirstNonUtf8Byte skips plain
// ASCII in blocks and steps over the rest with DecodeUtf8Quickly, which hands what it does not
// settle itself to DecodeUtf8. Both decoders read the byte at `at` unchecked, so callers keep `at`
// below the text's size.
bool Continuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

}  // namespace

bool DecodeUtf8(std::string_view text, std::size_t at, char32_t& character, std::size_t& length) {
  length = 1;
  auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) {
    character = lead;
    return true;
  }
  std::size_t need;
  char32_t least;
  if ((lead & 0xE0) == 0xC0) {
    need = 2, least = 0x80, character = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    need = 3, least = 0x800, character = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    need = 4, least = 0x10000, character = lead & 0x07;
  } else {
    return false;
  }
  if (at + need > text.size()) return false;
  for (std::size_t k = 1; k < need; ++k) {
    auto byte = static_cast<unsigned char>(text[at + k]);
    if (!Continuation(byte)) return false;
    // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    character = character << 6 | (byte & 0x3F);
  }
  // `least` refuses overlong forms: C0 80 decodes to 0, under the 0x80 that two bytes must reach.
  if (character < least || character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF)) {
    return false;
  }
  length = need;
  return true;
}

std::size_t FirstNonUtf8Byte(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    // Eight ASCII bytes at a time: most of a table is ASCII.
    std::uint64_t eight;
    if (at + sizeof eight <= text.size()) {
      std::memcpy(&eight, text.data() + at, sizeof eight);
      if ((eight & 0x8080808080808080u) == 0) {
        at += sizeof eight;
        continue;
      }
    }
    char32_t character;
    std::size_t length;
    if (!DecodeUtf8Quickly(text, at, character, length)) return at;
    at += length;
  }
  return std::string_view::npos;
}
