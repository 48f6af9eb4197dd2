// SPDX-License-Identifier: MIT
// The quick look for the bytes a source line cannot carry, which passes a
// record over sixteen or eight bytes at a time: each such byte at every
// place, in texts of every length around those sizes, is seen.
#include "tovdump/records/source_line.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(MayHoldUnwritableBytes, SeesEachSuchByteAtEveryPlace) {
  // NUL, the end marker 0x1A and CR; every other byte is left to the full check.
  for (int byte = 0; byte < 256; ++byte) {
    bool unwritable = byte == 0x00 || byte == 0x1A || byte == 0x0D;
    for (std::size_t length = 1; length <= 40; ++length) {
      for (std::size_t place = 0; place < length; ++place) {
        std::string text(length, '\xFF');
        text[place] = static_cast<char>(byte);
        ASSERT_EQ(MayHoldUnwritableBytes(text), unwritable)
            << "byte " << byte << " at " << place << " of " << length;
      }
    }
  }
  EXPECT_FALSE(MayHoldUnwritableBytes(""));
}

}  // namespace
