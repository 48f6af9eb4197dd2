// SPDX-License-Identifier: MIT
#include "tovdump/banks/json_string_place.h"

namespace {

// The value of four hexadecimal digits at `at`; 0 where they are not, as
// the library refuses such an escape before any string is too long.
unsigned HexAt(std::string_view text, std::size_t at) {
  unsigned value = 0;
  for (std::size_t end = at + 4; at < end && at < text.size(); ++at) {
    char c = text[at];
    unsigned digit = c >= '0' && c <= '9'   ? c - '0'
                     : c >= 'a' && c <= 'f' ? c - 'a' + 10
                     : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                            : 0;
    value = value * 16 + digit;
  }
  return value;
}

// The bytes that the character \uHHHH stands for take in UTF-8: a high
// surrogate counts its pair's four, the low one after it none.
std::size_t Utf8Bytes(unsigned value) {
  if (value < 0x80) return 1;
  if (value < 0x800) return 2;
  if (value >= 0xD800 && value < 0xDC00) return 4;
  if (value >= 0xDC00 && value < 0xE000) return 0;
  return 3;
}

}  // namespace

std::size_t LongStringPlace(std::string_view text, std::size_t most) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] != '"') continue;
    std::size_t start = at;
    std::size_t bytes = 0;
    for (++at; at < text.size() && text[at] != '"'; ++at) {
      if (text[at] != '\\' || at + 1 == text.size()) {
        ++bytes;
        continue;
      }
      if (text[++at] != 'u') {
        ++bytes;  // \" \\ \/ \b \f \n \r \t
        continue;
      }
      bytes += Utf8Bytes(HexAt(text, at + 1));
      at += 4;
    }
    if (bytes > most) return start;
  }
  return text.size();
}
