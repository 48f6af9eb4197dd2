// SPDX-License-Identifier: MIT
// The conversion to UTF-8 stops at its limit: a text that reaches it
// exactly is whole, one that would pass it is refused at the place where
// its conversion stood, with nothing beyond the limit held.
#include "platform/system/encoding_conversion.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct LimitCase {
  const char* why;
  std::string input;  // CP1252
  std::size_t limit;
  EncodingConversion::Outcome outcome;
};

TEST(ConvertToUtf8, HoldsNoMoreThanItsLimit) {
  const std::string accents(20000, '\xe9');  // é, two bytes each in UTF-8: 40000
  const LimitCase cases[] = {
      {"ASCII exactly at the limit", std::string(30000, 'a'), 30000, EncodingConversion::Done},
      {"ASCII one byte past it", std::string(30001, 'a'), 30000, EncodingConversion::TooLong},
      {"accents exactly at the limit in UTF-8", accents, 40000, EncodingConversion::Done},
      {"accents one UTF-8 byte past it", accents, 39999, EncodingConversion::TooLong},
      {"no input, no room", "", 0, EncodingConversion::Done},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.why);
    std::string utf8;
    EncodingConversion converted = ConvertToUtf8("CP1252", c.input, utf8, c.limit);
    EXPECT_EQ(converted.outcome, c.outcome);
    // Room claimed once, not doubled past the limit (a little over it for
    // the string's own rounding).
    EXPECT_LE(utf8.capacity(), c.limit + 64);
    if (c.outcome == EncodingConversion::Done) {
      EXPECT_EQ(utf8.size(), c.limit);
    } else {
      EXPECT_LE(converted.offset, c.input.size());
      EXPECT_LE(utf8.size(), c.limit);
    }
  }
}

TEST(ConvertToUtf8, ConvertsEachCharacter) {
  std::string utf8;
  EncodingConversion converted = ConvertToUtf8("CP1252", "caf\xe9 \x80", utf8, 64);
  EXPECT_EQ(converted.outcome, EncodingConversion::Done);
  EXPECT_EQ(utf8, "caf\xc3\xa9 \xe2\x82\xac");
}

}  // namespace
