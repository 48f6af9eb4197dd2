// SPDX-License-Identifier: MIT
// The output block holds exactly the bytes appended, in order, whatever the
// widths of the moves its appends use and however often it grows.
#include "console/output_block.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(OutputBlock, HoldsEveryAppendInOrderAsItGrows) {
  std::string source;
  for (int n = 0; n < 100; ++n) source += static_cast<char>('A' + n % 26);
  OutputBlock block;  // no room yet: the appends make it grow
  std::string expected;
  for (int round = 0; round < 3; ++round) {
    for (std::size_t length = 0; length <= 40; ++length) {
      std::string_view text(source.data() + length % 7, length);
      block.AppendShortLine(text, "\r\n");
      expected += std::string(text) + "\r\n";
      block.Append(text);
      expected += text;
    }
  }
  EXPECT_EQ(block.Bytes(), expected);
  block.Clear();
  EXPECT_TRUE(block.Empty());
  block.AppendShortLine("Counting Lines : 1 ", "\r\n");
  EXPECT_EQ(block.Bytes(), "Counting Lines : 1 \r\n");
}

}  // namespace
