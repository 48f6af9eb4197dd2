// SPDX-License-Identifier: MIT
// UTF-8 as tovdump reads it: one character at a time, with the exact rules
// (no overlong forms, no surrogates, nothing past U+10FFFF), so that bytes
// that are not UTF-8 are told apart from text that is.
#pragma once

#include <cstddef>
#include <string_view>

// The byte-order mark that some editors put at the start of a UTF-8 file.
inline constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";

// The character at `at` and its length in bytes; false when the bytes there
// are not a UTF-8 character (`length` is then 1).
bool DecodeUtf8(std::string_view text, std::size_t at, char32_t& character, std::size_t& length);
// As DecodeUtf8, with the characters of one and two bytes (ASCII and the
// accented letters) taken in line, the rest by DecodeUtf8.
inline bool DecodeUtf8Quickly(std::string_view text, std::size_t at, char32_t& character,
                              std::size_t& length) {
  auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) {
    character = lead;
    length = 1;
    return true;
  }
  if (lead >= 0xC2 && lead < 0xE0 && at + 1 < text.size()) {
    auto next = static_cast<unsigned char>(text[at + 1]);
    if ((next & 0xC0) == 0x80) {
      character = static_cast<char32_t>((lead & 0x1F) << 6 | (next & 0x3F));
      length = 2;
      return true;
    }
  }
  return DecodeUtf8(text, at, character, length);
}
// The place of the first byte that is not part of a UTF-8 character, or npos.
std::size_t FirstNonUtf8Byte(std::string_view text);
