// SPDX-License-Identifier: MIT
// The integer text: a sign position and the digits, for 16-bit values and the
// wider line count alike.
#include "console/integer_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

TEST(IntegerText, HasASignPositionAndNoLeadingZeros) {
  struct {
    std::int64_t number;
    const char* text;
  } cases[] = {
      {0, " 0"},  // zero is the single digit 0
      {7, " 7"},
      {10, " 10"},
      {32767, " 32767"},
      {-1, "-1"},
      {-32768, "-32768"},
      {32768, " 32768"},  // the count of a source past the 16-bit range
      {std::numeric_limits<std::int64_t>::max(), " 9223372036854775807"},
      {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
  };
  for (const auto& c : cases) EXPECT_EQ(IntegerText(c.number), c.text) << c.number;
}

TEST(IntegerText, EverySixteenBitValueGivesTwoToSixCharacters) {
  for (int n = -32768; n <= 32767; ++n) {
    std::string text = IntegerText(n);
    ASSERT_GE(text.size(), 2u);
    ASSERT_LE(text.size(), 6u);
    ASSERT_EQ(std::stoi(text), n);
    ASSERT_EQ(text[0], n < 0 ? '-' : ' ');
    ASSERT_TRUE(text.size() == 2 || text[1] != '0') << text;
  }
}

}  // namespace
