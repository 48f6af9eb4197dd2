// SPDX-License-Identifier: MIT
// Whether a text holds a byte below space (0x00 to 0x1F; DEL, 0x7F, is not
// one of them), eight bytes at a time: the screen's prints take a plain
// text, such as every counter's, in one step and leave the byte-by-byte
// rules to texts that hold one.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

// True when one of the eight bytes of `word` lies below 32. A borrow that
// crosses into the next byte only comes from a byte that already answers
// true, so the answer is exact.
inline bool WordHoldsByteBelowSpace(std::uint64_t word) {
  constexpr std::uint64_t Ones = 0x0101010101010101u;
  return ((word - Ones * 32) & ~word & Ones * 128) != 0;
}

inline bool HoldsByteBelowSpace(std::string_view text) {
  // A short text byte by byte: a counter's digits were just stored one at a
  // time, and a wider load of them would wait for those stores to land.
  if (text.size() <= 8) {
    for (char c : text) {
      if (static_cast<unsigned char>(c) < 32) return true;
    }
    return false;
  }
  std::uint64_t word;
  std::uint64_t last;
  std::memcpy(&last, text.data() + text.size() - 8, 8);  // the last eight
  if (text.size() <= 16) {
    std::memcpy(&word, text.data(), 8);  // and the first eight
    return WordHoldsByteBelowSpace(word) || WordHoldsByteBelowSpace(last);
  }
  for (std::size_t at = 0; at + 8 < text.size(); at += 8) {
    std::memcpy(&word, text.data() + at, 8);
    if (WordHoldsByteBelowSpace(word)) return true;
  }
  return WordHoldsByteBelowSpace(last);
}
