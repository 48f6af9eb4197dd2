// SPDX-License-Identifier: MIT
#include "tovdump/import/split_mix64.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// The generator's published first numbers for the seed 1234567, so that a
// seed's shuffle is the one every other build of tovdump makes.
TEST(SplitMix64, GivesThePublishedSequence) {
  SplitMix64 random(1234567);
  const std::uint64_t expected[] = {0x599ED017FB08FC85u, 0x2C73F08458540FA5u, 0x883EBCE5A3F27C77u,
                                    0x3FBEF740E9177B3Fu, 0xE3B8346708CB5ECDu};
  for (std::uint64_t number : expected) EXPECT_EQ(random.Next(), number);
}

// Below is the remainder of the next number, but for the few numbers under
// 2^64 mod the bound, which are drawn again.
TEST(SplitMix64, DrawsBelowABoundAgainOnlyForTheUnevenNumbers) {
  SplitMix64 random(1234567);
  EXPECT_EQ(random.Below(6), 0x599ED017FB08FC85u % 6);  // 2^64 mod 6 is 4: none drawn again
  EXPECT_EQ(random.Below(1), 0u);
  // 2^64 mod (2^63 + 1) is 2^63 - 1: 0x883E... is drawn, the two before it are not.
  SplitMix64 again(1234567);
  EXPECT_EQ(again.Below((std::uint64_t{1} << 63) + 1),
            0x883EBCE5A3F27C77u - (std::uint64_t{1} << 63) - 1);
}

}  // namespace
