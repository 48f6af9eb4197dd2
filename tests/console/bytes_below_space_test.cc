// SPDX-License-Identifier: MIT
// The word-at-a-time test for control bytes against the byte-by-byte rule:
// every byte value at every place of texts around the word size.
#include "console/bytes_below_space.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

TEST(HoldsByteBelowSpace, AgreesWithTheByteRuleForEveryByteAtEveryPlace) {
  for (std::size_t length = 1; length <= 19; ++length) {
    for (std::size_t place = 0; place < length; ++place) {
      for (int value = 0; value < 256; ++value) {
        // Around the one byte: blanks, and high bytes whose top bit a borrow
        // could be confused with.
        for (char around : {' ', '\xFF', '\x80', '!'}) {
          std::string text(length, around);
          text[place] = static_cast<char>(value);
          bool expected = std::any_of(text.begin(), text.end(),
                                      [](char c) { return static_cast<unsigned char>(c) < 32; });
          ASSERT_EQ(HoldsByteBelowSpace(text), expected)
              << "length " << length << ", byte " << value << " at " << place;
        }
      }
    }
  }
  EXPECT_FALSE(HoldsByteBelowSpace(""));
}

}  // namespace
